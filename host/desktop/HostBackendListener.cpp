#include "host/desktop/HostBackendListener.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/View.h"
#include "engine/render/Renderer.h"

using namespace engine;

void HostBackendListener::onTouchesBegan(int id, float x, float y) {
    const WindowTouch t{id, x, y};
    _view.handleTouchesBegin({&t, 1});
}

void HostBackendListener::onTouchesMoved(int id, float x, float y) {
    const WindowTouch t{id, x, y};
    _view.handleTouchesMove({&t, 1});
}

void HostBackendListener::onTouchesEnded(int id, float x, float y) {
    const WindowTouch t{id, x, y};
    _view.handleTouchesEnd({&t, 1});
}

void HostBackendListener::onTouchesCancelled(int id, float x, float y) {
    const WindowTouch t{id, x, y};
    _view.handleTouchesCancel({&t, 1});
}

void HostBackendListener::onBackKey() {
    _view.handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    _view.handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
}

void HostBackendListener::onEnterBackground() {
    _view.cancelAllTouches();
    _app.enterBackground();
}

void HostBackendListener::onEnterForeground() {
    _app.enterForeground();
}

void HostBackendListener::onResize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The design area keeps its size; show-all letterboxes it into the new frame.
    _view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    syncRenderer();
}

void HostBackendListener::onQuit() {
    _quit = true;
    Director::getInstance()->end();
}

void HostBackendListener::syncRenderer() {
    if (!_renderer) return;
    _renderer->setDesignResolution(_view.getDesignResolutionSize(), _view.getViewPortRect(),
                                   _view.getFrameSize());
}
