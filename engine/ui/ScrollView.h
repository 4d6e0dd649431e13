#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// A clipped window onto a larger inner container that the finger drags vertically,
// horizontally or both. With bouncing the container may be pulled past its ends and springs
// back; without, it stays inside its range. A flick keeps it moving (inertia), and animated
// scrolls go to a destination limited to the scrollable range.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    // A finger that moves less than this from where it went down on a child widget leaves the
    // child its touch; further, the view takes the drag over.
    static constexpr float CHILD_FOCUS_CANCEL_DISTANCE = 10.f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return _direction; }

    // The view's own size; the inner container is never smaller.
    void setContentSize(const Size& size) override;
    // Owned by the view; scrolls with the finger.
    [[nodiscard]] Layout* getInnerContainer() const { return _innerContainer; }
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    // Bottom-left corner of the container in the view; clamped to the range unless bouncing.
    void setInnerContainerPosition(const Vec2& position);
    [[nodiscard]] const Vec2& getInnerContainerPosition() const;
    // The scrollable range of the container's position.
    [[nodiscard]] Vec2 getMinContainerPosition() const;
    [[nodiscard]] Vec2 getMaxContainerPosition() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    [[nodiscard]] bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    void addEventListener(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    // Animated scrolls: `time` 0 jumps. Attenuated ones slow down toward the end.
    void startAutoScrollToDestination(const Vec2& destination, float time, bool attenuated);
    void stopAutoScroll();
    [[nodiscard]] bool isAutoScrolling() const { return _autoScrolling; }
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void jumpToTop() { scrollToTop(0.f, false); }
    void jumpToBottom() { scrollToBottom(0.f, false); }
    [[nodiscard]] bool isScrolling() const { return _scrolling; }

    // Children go into the inner container and scroll with it.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    void handlePressLogic(Touch* touch);
    void handleMoveLogic(Touch* touch);
    void handleReleaseLogic(Touch* touch);
    // Moves the container by delta (already limited to the direction) and reports it.
    void moveInnerContainer(const Vec2& delta);
    [[nodiscard]] Vec2 clampToRange(const Vec2& position) const;
    void dispatchEvent(EventType type);
    // Seen by subclasses before the callback.
    virtual void onScrollEvent(EventType type) { (void)type; }

private:
    void addToContainer(Node* child, int localZOrder, int tag, const std::string* name);
    [[nodiscard]] Vec2 restrictToDirection(const Vec2& delta) const;
    void startInertiaScroll();

    Layout* _innerContainer = nullptr;  // a child of the view
    Direction _direction = Direction::BOTH;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrolling = false;
    ScrollCallback _scrollCallback;

    // Recent finger movements for the flick speed: (movement, seconds since the one before).
    struct MoveSample {
        Vec2 delta;
        float seconds = 0.f;
    };
    std::vector<MoveSample> _moveSamples;
    float _secondsSinceLastMove = 0.f;
    Vec2 _touchDownLocation;

    bool _autoScrolling = false;
    bool _autoScrollAttenuated = false;
    Vec2 _autoScrollStart;
    Vec2 _autoScrollDelta;
    float _autoScrollDuration = 0.f;
    float _autoScrollElapsed = 0.f;
};

}  // namespace ui
}  // namespace engine
