/*
 * Drives a vertical scroll view with touches and simulated frames, and checks where its inner
 * container ends up and which events it raises. The fixture builds one standard view whose
 * container may move between y -600 and 0, and the listener collects the events for counting. The
 * tests cover plain drags, overscroll with bounce, the glide after a flick, timed scrolling and a
 * drag that begins on a child button. Several turn inertia off, so that a glide does not blur the
 * expected position.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Vec2;
using engine::ui::ScrollView;

class ScrollViewTest : public enginetest::UiTest {
protected:
    // A 300 x 400 view at (0, 0) over a 300 x 1000 container, showing its top.
    ScrollView* makeView() {
        auto* v = ScrollView::create();
        v->setDirection(ScrollView::Direction::VERTICAL);
        v->setAnchorPoint({0.f, 0.f});
        v->setContentSize({300.f, 400.f});
        v->setInnerContainerSize({300.f, 1000.f});
        // The lowest position is the view height less the content height, 400 - 1000 = -600, and
        // shows the top of the content; 0 shows its bottom.
        v->setInnerContainerPosition({0.f, -600.f});
        // Added after the setters, so the list holds nothing from setting up the view.
        v->addEventListener([this](engine::Ref*, ScrollView::EventType t) { events.push_back(t); });
        scene->addChild(v);
        return v;
    }
    int count(ScrollView::EventType t) const {
        int n = 0;
        for (auto e : events) n += e == t;
        return n;
    }
    std::vector<ScrollView::EventType> events;
};

TEST_F(ScrollViewTest, DragMovesAlongItsDirectionOnlyAndStaysInRangeWithoutBounce) {
    ScrollView* v = makeView();
    v->setInertiaScrollEnabled(false);
    EXPECT_EQ(v->getMinContainerPosition(), Vec2(0.f, -600.f));
    down(100.f, 100.f);
    move(150.f, 200.f);
    // The finger went 50 right and 100 up; the vertical view drops the 50 and moves by the 100:
    // -600 + 100 = -500.
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0.f, -500.f));
    EXPECT_GT(count(ScrollView::EventType::CONTAINER_MOVED), 0);
    move(150.f, 390.f);
    move(150.f, 399.f);
    up(150.f, 399.f);
    move(150.f, 1000.f);
    EXPECT_GE(v->getInnerContainerPosition().y, -600.f);
    // Pull down past the top of the content: stays at the top.
    down(100.f, 390.f);
    // The first drag lifted the content by 299 at most, to -301. Pulling 385 down would give -686,
    // which is cut to -600.
    move(100.f, 5.f);
    up(100.f, 5.f);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0.f, -600.f));
}

TEST_F(ScrollViewTest, BounceLetsItOverscrollAndSpringBack) {
    ScrollView* v = makeView();
    v->setBounceEnabled(true);
    v->setInertiaScrollEnabled(false);
    down(100.f, 300.f);
    move(100.f, 200.f);
    EXPECT_LT(v->getInnerContainerPosition().y, -600.f);
    up(100.f, 200.f);
    frames(40);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -600.f);
    EXPECT_EQ(count(ScrollView::EventType::BOUNCE_TOP), 1);
}

TEST_F(ScrollViewTest, AFlickGlidesOnWithinRange) {
    ScrollView* v = makeView();
    // Frames pass between the moves so that the drag has a speed to glide on with; inertia stays
    // at its default here.
    down(100.f, 100.f);
    frames(1);
    move(100.f, 120.f);
    frames(1);
    move(100.f, 140.f);
    up(100.f, 140.f);
    const float released = v->getInnerContainerPosition().y;
    EXPECT_TRUE(v->isAutoScrolling());
    frames(200);
    EXPECT_GT(v->getInnerContainerPosition().y, released);
    EXPECT_LE(v->getInnerContainerPosition().y, 0.f);
    EXPECT_FALSE(v->isAutoScrolling());
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
}

TEST_F(ScrollViewTest, AnimatedScrollIsLimitedToTheRange) {
    ScrollView* v = makeView();
    v->startAutoScrollToDestination({50.f, 500.f}, 0.5f, false);
    frames(15);
    // The target (50, 500) is limited to (0, 0). At 60 frames a second, 15 frames are half of the
    // 0.5 s, so the container is halfway from -600 to 0.
    EXPECT_NEAR(v->getInnerContainerPosition().y, -300.f, 1.f);
    frames(30);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0.f, 0.f));
    // A duration of 0 jumps at once, without waiting for a frame.
    v->startAutoScrollToDestination({0.f, -5000.f}, 0.f, false);
    EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0.f, -600.f));
    // Content smaller than the view is as tall as the view: nothing to scroll.
    v->setInnerContainerSize({300.f, 100.f});
    EXPECT_FLOAT_EQ(v->getInnerContainerSize().height, 400.f);
    EXPECT_EQ(v->getMinContainerPosition(), Vec2(0.f, 0.f));
}

TEST_F(ScrollViewTest, DragStartedOnAChildButtonScrollsAndCancelsTheButton) {
    ScrollView* v = makeView();
    v->setInertiaScrollEnabled(false);
    auto* b = engine::ui::Button::create();
    b->setContentSize({100.f, 100.f});
    b->setPosition(150.f, 900.f);  // in view at y 300
    std::vector<engine::ui::Widget::TouchEventType> log;
    b->addTouchEventListener(
        [&log](engine::Ref*, engine::ui::Widget::TouchEventType t) { log.push_back(t); });
    v->addChild(b);
    // The view hands its children on to the container, so their positions count in container
    // units: 900 - 600 = 300 on the screen.
    EXPECT_EQ(b->getParent(), v->getInnerContainer());
    down(150.f, 300.f);
    move(150.f, 305.f);  // within the child's distance: the view holds still
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -600.f);
    move(150.f, 330.f);
    // Only the way since the last move counts: 330 - 305 = 25. The first 5 units, held back above,
    // are not made up for.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -575.f);
    up(150.f, 330.f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), engine::ui::Widget::TouchEventType::CANCELED);
}

}  // namespace
