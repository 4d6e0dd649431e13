/*
 * Passes a released Back key to the current screen and covers that screen with a touch blocker on
 * request. onEnter registers the key listener and onExit removes it, so keys arrive only in
 * between. The blocker and the busy indicator are tracked separately, so repeated showNoTouch
 * calls neither stack blockers nor show the indicator twice.
 */
#include "game/screens/_baseSceneLayer.h"

#include "_common/ui/spriteButton.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "game/flow/GameManager.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/_basePopupLayer.h"

_baseSceneLayer* _baseSceneLayer::_pCurBaseSceneLayer = nullptr;

_baseSceneLayer::_baseSceneLayer() {
    _pCurBaseSceneLayer = this;
}

_baseSceneLayer::~_baseSceneLayer() {
    // A newer layer may have recorded itself before this one is destroyed; its pointer must
    // survive.
    if (_pCurBaseSceneLayer == this) _pCurBaseSceneLayer = nullptr;
}

bool _baseSceneLayer::init() {
    return engine::Layer::init();
}

void _baseSceneLayer::onEnter() {
    engine::Layer::onEnter();
    keyboardListener = engine::EventListenerKeyboard::create();
    // The lambda holds a bare `this`, so the listener must not outlast the layer's time on screen.
    keyboardListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                             engine::Event* event) { onKeyReleased(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        keyboardListener, 10);
}

void _baseSceneLayer::onExit() {
    if (keyboardListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener);
        keyboardListener = nullptr;
    }
    engine::Layer::onExit();
}

void _baseSceneLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    // An open popup has its own Back handling; acting here too would answer one press twice.
    if (!_basePopupLayer::_queuePopupLayer.empty()) return;
    onAndroidBackPress();
}

void _baseSceneLayer::showNoTouch(bool withIndicator, int zOrder) {
    if (withIndicator && !indicatorShown) {
        serviceSeam::showIndicator(this);
        indicatorShown = true;
    } else if (!withIndicator && indicatorShown) {
        serviceSeam::hideIndicator(this);
        indicatorShown = false;
    }
    if (noTouchWidget) {
        noTouchWidget->setLocalZOrder(zOrder);
        return;
    }
    const engine::Size win = GameManager::getInstance()->winSize();
    noTouchWidget = spriteButton::create(win);
    if (!noTouchWidget) return;
    // The blocker is centre-anchored: its centre goes to the middle of the screen so that it
    // covers all of it.
    noTouchWidget->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(noTouchWidget, zOrder);
}

void _baseSceneLayer::hideNoTouch() {
    // Handled before the blocker check, because the indicator can be up without a blocker when
    // spriteButton::create failed.
    if (indicatorShown) {
        serviceSeam::hideIndicator(this);
        indicatorShown = false;
    }
    if (!noTouchWidget) return;
    noTouchWidget->removeFromParent();
    noTouchWidget = nullptr;
}
