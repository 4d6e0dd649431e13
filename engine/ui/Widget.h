#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// The base of the touchable widgets: a node that can claim touches inside its rectangle,
// highlights while the finger is on it and reports the phases of each touch to a callback.
// A touch that begins in a child widget is also shown to the widget's ancestors first, so a
// scroll view can take over a drag that started on a button.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Widgets are anchored at their centre.
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return _touchEnabled; }
    // On by default: a claimed touch reaches nothing drawn below.
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return _swallowTouches; }
    // Whether ancestors get to intercept this widget's touches (on by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }

    // A disabled widget claims no touches and shows its disabled state.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return _enabled; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return _highlighted; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

    // Whether a world point lies on the widget's rectangle (edges included).
    [[nodiscard]] virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor also shows that point.
    [[nodiscard]] bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible itself and through all of its ancestors.
    [[nodiscard]] bool isVisibleInTree() const;

    // The touch phases; subclasses extend them and call these.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant's touch phase, seen before it acts; scroll views use it to take drags over.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    [[nodiscard]] const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    [[nodiscard]] const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    [[nodiscard]] const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Clipping widgets (layouts) clip what their children show and where they can be touched.
    [[nodiscard]] virtual bool isClippingEnabled() const { return false; }

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void reportTouch(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    TouchCallback _touchCallback;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    bool _hitted = false;

private:
    void applyPressState();

    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _enabled = true;
    bool _highlighted = false;
};

}  // namespace ui
}  // namespace engine
