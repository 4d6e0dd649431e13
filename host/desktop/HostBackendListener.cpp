/*
 * Turns window events into calls on the view, the application and the director. Touches and keys
 * are passed on at once, while arrow keys only record a direction that tick turns into an injected
 * drag once a frame. Background entry drops that drag together with the real touches.
 */
#include "host/desktop/HostBackendListener.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/View.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"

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

namespace {

constexpr intptr_t STEER_TOUCH_ID = 1001;
constexpr float STEER_Y = 300.f;

}  // namespace

void HostBackendListener::onSteerKey(int direction, bool pressed) {
    if (pressed) {
        _steer = direction;
    } else if (_steer == direction) {
        // Only the key that steers now may stop the steering: with left held, pressing right and
        // then letting go of left keeps moving right.
        _steer = 0;
    }
}

void HostBackendListener::tick() {
    const bool playing = GameManager::getInstance()->curScene() == SCENE_PLAY;
    // The finger goes down at mid-width and makes its first 12-unit move in the same tick. Leaving
    // the play scene lifts it even while the key is held, and a key still held when play returns
    // starts a new drag from the middle.
    if (_steer != 0 && playing) {
        if (!_steerDown) {
            _steerX = _view.getDesignResolutionSize().width * 0.5f;
            _view.injectTouch(EventTouch::EventCode::BEGAN, STEER_TOUCH_ID, {_steerX, STEER_Y});
            _steerDown = true;
        }
        _steerX += STEER_STEP * static_cast<float>(_steer);
        _view.injectTouch(EventTouch::EventCode::MOVED, STEER_TOUCH_ID, {_steerX, STEER_Y});
    } else if (_steerDown) {
        _view.injectTouch(EventTouch::EventCode::ENDED, STEER_TOUCH_ID, {_steerX, STEER_Y});
        _steerDown = false;
    }
}

void HostBackendListener::onEnterBackground() {
    // The arrows' state is reset along with the touches, so that the next tick sends no ENDED for
    // a touch already cancelled.
    _steer = 0;
    _steerDown = false;
    _view.cancelAllTouches();
    _app.enterBackground();
}

void HostBackendListener::onEnterForeground() {
    _app.enterForeground();
}

void HostBackendListener::onResize(int width, int height) {
    // An empty size is ignored, which keeps the last frame size and viewport.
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
