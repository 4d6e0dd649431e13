/*
 * Scrolls an inner container behind a clipped view by changing the container's position. Touches
 * on the view and touches passed on by child widgets meet in the same press, move and release
 * handlers. A release starts a spring back, a flick glide or nothing, and update then plays the
 * animation. Drags and animations both go through moveInnerContainer, which reports the movement
 * and the ends reached. Positions are those of the container's bottom-left corner, so the range
 * runs from a negative minimum, showing the top, up to zero, showing the bottom.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine::ui {

namespace {
// Only the latest movements count toward the flick speed, so a slow start of a drag is forgotten.
constexpr size_t kMaxMoveSamples = 5;
// A finger at rest this long before lifting leaves no flick.
constexpr float kFlickStaleSeconds = 0.1f;
// Share of the distance at full release speed that a glide covers.
constexpr float kInertiaMovementFactor = 0.7f;
constexpr float kBounceBackSeconds = 0.3f;
}  // namespace

ScrollView* ScrollView::create() {
    return createWith<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = Layout::create();
    _innerContainer->setAnchorPoint({0.f, 0.f});
    _innerContainer->setPosition(0.f, 0.f);
    // Goes to the base directly, because the container itself must be a child of the view while
    // other children are sent into the container.
    Layout::addChild(_innerContainer, 1, -1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init has made the container.
    if (!_innerContainer) return;
    // Applies the old size again, so the container grows if the view is now larger and its
    // position is brought back into range.
    setInnerContainerSize(_innerContainer->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size clamped{std::max(size.width, view.width), std::max(size.height, view.height)};
    const Size old = _innerContainer->getContentSize();
    // Keep the top edge where it was, as content grows below the rows already seen.
    Vec2 pos = _innerContainer->getPosition();
    // With a view 100 high, growing the container from 100 to 300 moves y from 0 to -200, which
    // still shows the top.
    pos.y -= clamped.height - old.height;
    _innerContainer->setContentSize(clamped);
    _innerContainer->setPosition(clampToRange(pos));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _innerContainer->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _innerContainer->getPosition();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    const Vec2 target = _bounceEnabled ? position : clampToRange(position);
    if (target == _innerContainer->getPosition()) return;
    _innerContainer->setPosition(target);
    dispatchEvent(EventType::CONTAINER_MOVED);
}

Vec2 ScrollView::getMinContainerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = _innerContainer->getContentSize();
    // A view 100 high over a container 300 high gives a lowest y of -200. The limit of 0 keeps the
    // minimum from rising above the maximum, which std::clamp requires.
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::getMaxContainerPosition() const {
    return {0.f, 0.f};
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 lo = getMinContainerPosition();
    const Vec2 hi = getMaxContainerPosition();
    return {std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y)};
}

Vec2 ScrollView::restrictToDirection(const Vec2& delta) const {
    switch (_direction) {
        case Direction::VERTICAL:
            return {0.f, delta.y};
        case Direction::HORIZONTAL:
            return {delta.x, 0.f};
        case Direction::BOTH:
            return delta;
        case Direction::NONE:
            break;
    }
    return {};
}

void ScrollView::dispatchEvent(EventType type) {
    // Keeps the view alive until the hook and the callback have returned, even if the callback
    // drops the last other reference.
    retain();
    onScrollEvent(type);
    if (_scrollCallback) _scrollCallback(this, type);
    release();
}

void ScrollView::moveInnerContainer(const Vec2& delta) {
    const Vec2 before = _innerContainer->getPosition();
    Vec2 next = before + delta;
    if (!_bounceEnabled) next = clampToRange(next);
    if (next == before) return;
    _innerContainer->setPosition(next);
    // Read before any listener runs, so a listener that resizes the container does not change the
    // end tests below.
    const Vec2 lo = getMinContainerPosition();
    const Vec2 hi = getMaxContainerPosition();
    dispatchEvent(EventType::CONTAINER_MOVED);
    dispatchEvent(EventType::SCROLLING);
    // The container's top reaches the view's top at its lowest position.
    if (next.y <= lo.y && before.y > lo.y) dispatchEvent(EventType::SCROLL_TO_TOP);
    // Each end is reported on the step that reaches it, not again while the container rests there
    // or is pulled further. In a range of -200 to 0, a step from y -10 to 0 reports the bottom.
    if (next.y >= hi.y && before.y < hi.y) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (next.x >= hi.x && before.x < hi.x) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (next.x <= lo.x && before.x > lo.x) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

// Limits the destination even with bouncing on, so an animated scroll ends inside the range. A new
// call replaces the scroll in progress.
void ScrollView::startAutoScrollToDestination(const Vec2& destination, float time,
                                              bool attenuated) {
    // Only the scrolling axes move, and never past the ends.
    Vec2 wanted = destination;
    if (_direction == Direction::VERTICAL) wanted.x = _innerContainer->getPositionX();
    if (_direction == Direction::HORIZONTAL) wanted.y = _innerContainer->getPositionY();
    const Vec2 target = clampToRange(wanted);
    const Vec2 start = _innerContainer->getPosition();
    // Jumps in one step but still reports the end. This also keeps a zero duration out of the
    // division in update.
    if (time <= 0.f) {
        _autoScrolling = false;
        moveInnerContainer(target - start);
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        return;
    }
    _autoScrolling = true;
    _autoScrollAttenuated = attenuated;
    _autoScrollStart = start;
    // Start and full distance are stored so update can work out each position afresh, without
    // adding up rounding errors.
    _autoScrollDelta = target - start;
    _autoScrollDuration = time;
    _autoScrollElapsed = 0.f;
}

void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    // The lowest y puts the container's top edge at the view's top.
    startAutoScrollToDestination({_innerContainer->getPositionX(), getMinContainerPosition().y},
                                 time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScrollToDestination({_innerContainer->getPositionX(), 0.f}, time, attenuated);
}

void ScrollView::update(float dt) {
    // Counted even with no animation running, since the flick speed depends on the time between
    // finger movements.
    _secondsSinceLastMove += dt;
    if (!_autoScrolling) return;
    _autoScrollElapsed += dt;
    float p = std::min(_autoScrollElapsed / _autoScrollDuration, 1.f);
    // Fast at first, then slowing: halfway through the time, 1 - 0.5^5 puts the container about 97
    // % of the way.
    if (_autoScrollAttenuated) p = 1.f - std::pow(1.f - p, 5.f);
    const Vec2 next = _autoScrollStart + _autoScrollDelta * p;
    moveInnerContainer(next - _innerContainer->getPosition());
    if (_autoScrollElapsed >= _autoScrollDuration) {
        // Cleared before the event, so a listener can start the next scroll from it.
        _autoScrolling = false;
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Without updates, neither the animations nor the timing of finger movements would advance.
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    Layout::onExit();
}

void ScrollView::addToContainer(Node* child, int localZOrder, int tag, const std::string* name) {
    // The container cannot be added to itself, and before init has made it there is nowhere else
    // to put a child.
    if (!_innerContainer || child == _innerContainer) {
        if (name) {
            Layout::addChild(child, localZOrder, *name);
        } else {
            Layout::addChild(child, localZOrder, tag);
        }
        return;
    }
    if (name) {
        _innerContainer->addChild(child, localZOrder, *name);
    } else {
        _innerContainer->addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    addToContainer(child, localZOrder, tag, nullptr);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    addToContainer(child, localZOrder, Node::INVALID_TAG, &name);
}
void ScrollView::addChild(Node* child) {
    // A null child is passed on without reading its z-order.
    addToContainer(child, child ? child->getLocalZOrder() : 0, Node::INVALID_TAG, nullptr);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    addToContainer(child, localZOrder, Node::INVALID_TAG, nullptr);
}

// Touching the view stops a running glide or spring back and forgets the previous drag, so old
// movements cannot feed the next flick.
void ScrollView::handlePressLogic(Touch* touch) {
    stopAutoScroll();
    _scrolling = false;
    _moveSamples.clear();
    _secondsSinceLastMove = 0.f;
    _touchDownLocation = touch->getLocation();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (_direction == Direction::NONE) return;
    // Both points are converted to the view's own space, so the content follows the finger in a
    // scaled or rotated view too.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    Vec2 delta = restrictToDirection(now - before);
    if (_bounceEnabled) {
        // Pulled past an end the container follows the finger at half speed.
        const Vec2 pos = _innerContainer->getPosition();
        if (clampToRange(pos) != pos) delta = delta * 0.5f;
    }
    _scrolling = true;
    moveInnerContainer(delta);
    if (_moveSamples.size() >= kMaxMoveSamples) _moveSamples.erase(_moveSamples.begin());
    // Stores the movement after the direction limit and the half-speed pull, with the time since
    // the previous one.
    _moveSamples.push_back({delta, _secondsSinceLastMove});
    _secondsSinceLastMove = 0.f;
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    (void)touch;
    _scrolling = false;
    const Vec2 pos = _innerContainer->getPosition();
    // Springing back takes precedence over a flick: a container released past an end returns to
    // the nearest allowed position.
    if (_bounceEnabled && clampToRange(pos) != pos) {
        const Vec2 lo = getMinContainerPosition();
        if (pos.y < lo.y) dispatchEvent(EventType::BOUNCE_TOP);
        if (pos.y > 0.f) dispatchEvent(EventType::BOUNCE_BOTTOM);
        if (pos.x > 0.f) dispatchEvent(EventType::BOUNCE_LEFT);
        if (pos.x < lo.x) dispatchEvent(EventType::BOUNCE_RIGHT);
        startAutoScrollToDestination(clampToRange(pos), kBounceBackSeconds, true);
    } else if (_inertiaScrollEnabled) {
        startInertiaScroll();
    }
    _moveSamples.clear();
}

void ScrollView::startInertiaScroll() {
    // A finger that rested before lifting, or never moved, leaves the container where it is.
    if (_moveSamples.empty() || _secondsSinceLastMove > kFlickStaleSeconds) return;
    Vec2 total;
    float seconds = 0.f;
    for (const MoveSample& s : _moveSamples) {
        total += s.delta;
        seconds += s.seconds;
    }
    // Without elapsed time between the movements no speed can be worked out.
    if (seconds <= 0.f) return;
    // The average over the kept samples, in units per second.
    const Vec2 velocity = total / seconds;
    const float speed = velocity.length();
    if (speed < 1.f) return;
    // Faster flicks glide longer, but never for more than a couple of seconds.
    const float time = std::clamp(std::sqrt(std::sqrt(speed / 5.f)) * 0.5f, 0.1f, 2.f);
    // At speed 80 the fourth root of 16 is 2, so the glide lasts 1 second and covers 80 * 0.7 * 1
    // = 56. The two-second limit is reached at speed 1280. A destination past an end is cut back
    // to it.
    startAutoScrollToDestination(
        _innerContainer->getPosition() + velocity * kInertiaMovementFactor * time, time, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the base class refuses must not stop a scroll or reset the drag.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    // A cancelled touch is finished like a lifted one; otherwise a container pulled past its end
    // would stay there.
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            // Measured from the point where the finger went down, so small jitters do not scroll.
            // The drag then moves by the latest step only, and the content does not jump by the 10
            // units already travelled.
            if (touch->getLocation().distance(_touchDownLocation) > CHILD_FOCUS_CANCEL_DISTANCE) {
                // Takes the pressed look off the child, as the touch has become a drag.
                if (sender) sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleReleaseLogic(touch);
            break;
    }
}

}  // namespace engine::ui
