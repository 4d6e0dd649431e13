/*
 * Turns touches from the dispatcher into press states, callback reports and calls to ancestor
 * widgets. While touch is enabled, one retained listener forwards the four phases to the virtual
 * handlers; onTouchBegan decides whether a touch is claimed. Each phase that is handled goes to
 * the ancestors through propagateTouchEvent first and to the callback through reportTouch last, so
 * an ancestor can change the highlight before the callback runs. The enabled and highlighted flags
 * together select one press-state hook in applyPressState.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace engine::ui {

Widget* Widget::create() {
    return createWith<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

Widget::~Widget() {
    // The listener's lambdas hold a raw this, so it has to leave the dispatcher before the widget
    // is gone.
    if (_touchListener) {
        EventDispatcher::getShared()->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps it to one listener, with one retain for the one
    // release made on disabling or in the destructor.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = EventDispatcher::getShared();
    if (enabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->retain();
        // Each enabling makes a new listener, so a swallow choice stored while touch was off is
        // handed over here.
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        if (dispatcher) dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        if (dispatcher) dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    applyPressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    applyPressState();
}

void Widget::applyPressState() {
    // Disabled outranks highlighted: highlighting a disabled widget runs the disabled hook again,
    // and enabling a widget that is still highlighted goes straight to pressed.
    if (!_enabled) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space its rectangle starts at 0,0 and spans the content size, whatever
    // the anchor point.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect{0.f, 0.f, s.width, s.height}.containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // The walk starts at the parent, so the widget's own clipping plays no part. One clipping
    // ancestor that misses the point is enough to refuse it.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void Widget::reportTouch(TouchEventType type) {
    // The callback may remove this widget; keep it alive until we are done.
    retain();
    if (_touchCallback) _touchCallback(this, type);
    release();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    for (Node* n = getParent(); n; n = n->getParent()) {
        // Only the nearest widget ancestor is called; plain nodes between are skipped. Its
        // interceptTouchEvent carries the touch further up, so each ancestor's own propagate flag
        // can end the chain there, while sender stays the widget that was touched.
        if (auto* w = dynamic_cast<Widget*>(n)) {
            w->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass it further up.
    propagateTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Cleared before the checks, so a refused touch does not leave the result of an earlier one
    // behind.
    _hitted = false;
    if (!_enabled || !isVisibleInTree() || !isRunning()) return false;
    _touchBeganPosition = touch->getLocation();
    if (!hitTest(_touchBeganPosition) || !isClippingParentContainsPoint(_touchBeganPosition)) {
        return false;
    }
    _hitted = true;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    // The highlight follows the finger off the widget and back on. It is set before the ancestors
    // see the move, so one that clears it has the last word for this event.
    setHighlighted(hitTest(_touchMovePosition) &&
                   isClippingParentContainsPoint(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors have seen the phase: if the finger was off the widget, or an
    // ancestor cleared the highlight, the callback gets CANCELED instead of ENDED.
    const bool wasHighlighted = _highlighted;
    setHighlighted(false);
    reportTouch(wasHighlighted ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

}  // namespace engine::ui
