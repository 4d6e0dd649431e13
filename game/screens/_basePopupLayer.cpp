/*
 * Gives popups a shared stack, closing by the Back key and an optional window-sized widget that
 * reacts to taps. Entering the scene puts the popup at the end of a static list and registers a
 * key listener; leaving undoes both. The last popup in the list answers the key, by default
 * through onAndroidBackPress and then onClose. A subclass that overrides onEnter or onExit must
 * still call these versions.
 */
#include "game/screens/_basePopupLayer.h"

#include <algorithm>

#include "_common/ui/spriteButton.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"

std::list<_basePopupLayer*> _basePopupLayer::_queuePopupLayer;

_basePopupLayer::~_basePopupLayer() {
    // The list holds plain pointers, so no entry may outlive its popup. Removing one that is
    // already gone does nothing.
    removeSelfFromPopupQueue();
}

bool _basePopupLayer::init() {
    return engine::Layer::init();
}

void _basePopupLayer::onEnter() {
    _queuePopupLayer.push_back(this);
    engine::Layer::onEnter();
    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                             engine::Event* event) { onKeyReleased(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        keyboardListener, 10);
}

void _basePopupLayer::onExit() {
    // The listener's lambda captures this, so it must be unregistered before the popup can be
    // destroyed.
    if (keyboardListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener);
        keyboardListener = nullptr;
    }
    removeSelfFromPopupQueue();
    engine::Layer::onExit();
}

void _basePopupLayer::onClose() {
    // Done first, because removeFromParent may destroy the popup; nothing may touch its members
    // afterwards.
    removeSelfFromPopupQueue();
    removeFromParent();
}

void _basePopupLayer::onAndroidBackPress() {
    onClose();
}

void _basePopupLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    // Only the Back key: a desktop keyboard has other keys that must not close popups.
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    if (_queuePopupLayer.empty() || _queuePopupLayer.back() != this) return;
    onAndroidBackPress();
}

void _basePopupLayer::showNoTouch(bool onTop, std::function<void()> callback) {
    noTouchCallback = std::move(callback);
    const int z = onTop ? 999999 : 0;
    // A repeated call keeps the widget and only changes its order. The tap handler reads
    // noTouchCallback when tapped, so the new callback still takes effect.
    if (noTouchWidget) {
        noTouchWidget->setLocalZOrder(z);
        return;
    }
    const engine::Size win = GameManager::getInstance()->winSize();
    noTouchWidget = spriteButton::create(win);
    if (!noTouchWidget) return;
    noTouchWidget->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(noTouchWidget, z);
    screenKit::onRelease(noTouchWidget, [this] {
        // The callback may close this popup: run a copy, touch nothing after it.
        const std::function<void()> onTap = noTouchCallback;
        if (onTap) onTap();
    });
}

void _basePopupLayer::hideNoTouch() {
    if (!noTouchWidget) return;
    noTouchWidget->removeFromParent();
    noTouchWidget = nullptr;
}

void _basePopupLayer::removeSelfFromPopupQueue() {
    auto it = std::find(_queuePopupLayer.begin(), _queuePopupLayer.end(), this);
    if (it != _queuePopupLayer.end()) _queuePopupLayer.erase(it);
}
