#pragma once

#include <functional>
#include <list>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
}
class spriteButton;

// A modal layer: while it is in the running scene it is queued with the other popups, and the
// Back key goes to the newest popup only. It can lay a window-sized touch blocker under itself.
class _basePopupLayer : public engine::Layer {
public:
    // Popups in the order they entered the running scene.
    static std::list<_basePopupLayer*> _queuePopupLayer;

    ~_basePopupLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Leaves the queue and the scene graph (the layer is gone afterwards).
    virtual void onClose();
    virtual void onAndroidBackPress();
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // Shows the blocker at z-order 999999 (`onTop`) or 0; a tap ending on it calls `callback`.
    // A second call only re-orders the blocker and replaces the callback.
    void showNoTouch(bool onTop, std::function<void()> callback);
    void hideNoTouch();
    void removeSelfFromPopupQueue();

    [[nodiscard]] spriteButton* getNoTouchWidget() const { return noTouchWidget; }

protected:
    engine::EventListenerKeyboard* keyboardListener = nullptr;  // registered while on screen
    spriteButton* noTouchWidget = nullptr;                      // child, or null
    std::function<void()> noTouchCallback;
};
