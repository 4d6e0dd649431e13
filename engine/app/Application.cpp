/*
 * Connects a host's lifecycle calls to the game's delegate hooks and to the director. launch() has
 * to succeed before frames are run, and run() does both in that order. The constructor and
 * destructor maintain the pointer that getInstance() returns.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}  // namespace

Application* Application::getInstance() {
    return g_application;
}

Application::Application() {
    if (g_application) logWarning("Application: a second application replaces the first");
    g_application = this;
}

Application::~Application() {
    // An older instance destroyed after being replaced must not clear the newer one's
    // registration.
    if (g_application == this) g_application = nullptr;
}

bool Application::launch() {
    if (_launched) {
        logWarning("Application::launch: already launched");
        return false;
    }
    // Set before the hooks run, so a failed launch can't be tried again on this instance.
    _launched = true;
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        logError("Application: the game failed to finish launching");
        return false;
    }
    return true;
}

bool Application::runFrame() {
    Director* director = Director::getInstance();
    if (director->isEnded()) return false;
    director->mainLoop();
    // Checked again because the frame itself may end the director. Stopped animation still counts
    // as true.
    return !director->isEnded();
}

int Application::run(uint64_t maxFrames) {
    if (!launch()) return 1;
    uint64_t frames = 0;
    while ((maxFrames == 0 || frames < maxFrames) && runFrame()) ++frames;
    return 0;
}

void Application::enterBackground() {
    // Repeated platform reports are dropped, so the hooks alternate.
    if (_inBackground) return;
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

}  // namespace engine
