/*
 * Runs one demo scene chosen by name. Launching sets the design resolution, frame rate and
 * language before it builds the scene, and returns false with a logged error when there is no view
 * or no such scene. Animation stops in the background and resumes on return.
 */
#include "host/desktop/DemoApplication.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/View.h"
#include "game/flow/GameManager.h"
#include "game/flow/setupGameLanguages.h"
#include "host/desktop/demos/RenderDemos.h"

using namespace engine;

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    View* view = director->getOpenGLView();
    if (!view) {
        logError("demo: no view to show the demo in");
        return false;
    }
    // A 750 by 1500 window gives a design size of 640 by 1280.
    const Size frame = view->getFrameSize();
    // The game's own rule: 640 wide, as tall as the window's shape allows.
    view->setDesignResolutionSize(640.f, 640.f * frame.height / frame.width,
                                  ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.f / 60.f);
    // Has to come before the scene is built, so that its texts are made in the chosen language.
    if (!_language.empty()) {
        setupGameLanguages();
        GameManager::getInstance()->selectUserLanguage(_language);
    }
    Scene* scene = createRenderDemo(_demo);
    if (!scene) {
        logError("demo: cannot build the demo scene '%s'", _demo.c_str());
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}
