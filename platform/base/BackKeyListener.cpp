/*
 * Ties a keyboard listener to a node; it consumes both the press and the release of the Back key,
 * acts on the release and lets other keys pass.
 */
#include "platform/base/BackKeyListener.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"

void listenForBackKey(engine::Node* owner, std::function<void()> onBack) {
    using Code = engine::EventKeyboard::KeyCode;
    auto* listener = engine::EventListenerKeyboard::create();
    if (!listener || !owner) return;
    // The press is consumed as well, or a listener further down could act on a key whose release
    // is handled here.
    listener->onKeyPressed = [](Code code, engine::Event* event) {
        if (code == Code::KEY_BACK) event->stopPropagation();
    };
    listener->onKeyReleased = [onBack = std::move(onBack)](Code code, engine::Event* event) {
        if (code != Code::KEY_BACK) return;
        event->stopPropagation();
        if (onBack) onBack();
    };
    // Scene-graph listeners are heard before the game's fixed-priority ones, topmost first.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, owner);
}
