/*
 * Checks how a view maps window pixels to design units and how touches pass through that mapping.
 * Window coordinates start at the top left with y downwards, design coordinates at the bottom left
 * with y upwards, so each conversion flips y as well as scaling and shifting. The first tests use
 * the arithmetic alone on views of their own; the ones on the ViewInput fixture use the director's
 * view and listen through its dispatcher. They also cover which view supplies the current design
 * size and how active touches are counted.
 */
#include "engine/input/View.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/CurrentDesignSize.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

TEST(View, ShowAllKeepsTheWholeDesignAreaAndLetterboxes) {
    struct Case {
        const char* name;
        Size frame;
        Size design;
        Rect viewPort;
        Vec2 windowPixel;  // origin top-left
        Vec2 designPoint;  // where it lands
    };
    // The smaller of the two frame-to-design ratios is the scale, and the remaining space is split
    // evenly. For 1080x1920 it is 1.6875, so the height is 1136 * 1.6875 = 1917 and each bar is
    // 1.5. For 1920x1080 it is about 0.9507, so the width is about 608.45 and starts at 960 -
    // 304.23. A pixel in a bar is not clamped: x = 0 there lands near -689.8. In the last case,
    // with scale 2, pixel (100, 100) gives x = 50 and y = 960 - 50 = 910.
    const std::vector<Case> cases = {
        // 1080 / 640 = 1.6875 < 1920 / 1136: full width, thin bars top and bottom.
        {"tall phone",
         {1080.f, 1920.f},
         {640.f, 1136.f},
         {0.f, 1.5f, 1080.f, 1917.f},
         {540.f, 960.f},
         {320.f, 568.f}},
        {"tall phone, top-left of the design area",
         {1080.f, 1920.f},
         {640.f, 1136.f},
         {0.f, 1.5f, 1080.f, 1917.f},
         {0.f, 1.5f},
         {0.f, 1136.f}},
        // 1080 / 1136: bars left and right.
        {"wide window",
         {1920.f, 1080.f},
         {640.f, 1136.f},
         {960.f - 304.22535f, 0.f, 608.4507f, 1080.f},
         {960.f, 1080.f},
         {320.f, 0.f}},
        {"wide window, in the left bar",
         {1920.f, 1080.f},
         {640.f, 1136.f},
         {960.f - 304.22535f, 0.f, 608.4507f, 1080.f},
         {0.f, 540.f},
         {-320.f * 1920.f / 608.4507f + 320.f, 568.f}},
        {"exact multiple",
         {1280.f, 1920.f},
         {640.f, 960.f},
         {0.f, 0.f, 1280.f, 1920.f},
         {100.f, 100.f},
         {50.f, 910.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View* view = View::create("v", c.frame);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
        const Rect& vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewPort.origin.x, 1e-2f);
        EXPECT_NEAR(vp.origin.y, c.viewPort.origin.y, 1e-2f);
        EXPECT_NEAR(vp.size.width, c.viewPort.size.width, 1e-2f);
        EXPECT_NEAR(vp.size.height, c.viewPort.size.height, 1e-2f);
        // Compared exactly, because this policy uses one scale for both axes.
        EXPECT_EQ(view->getScaleX(), view->getScaleY());
        EXPECT_EQ(view->getVisibleSize(), c.design);
        const Vec2 d = view->convertWindowToDesign(c.windowPixel);
        EXPECT_NEAR(d.x, c.designPoint.x, 1e-2f);
        EXPECT_NEAR(d.y, c.designPoint.y, 1e-2f);
        // Converting back must return the starting pixel, for the point in the bar as well.
        const Vec2 back = view->convertDesignToWindow(d);
        EXPECT_NEAR(back.x, c.windowPixel.x, 1e-2f);
        EXPECT_NEAR(back.y, c.windowPixel.y, 1e-2f);
    }
}

TEST(View, ExactFitStretchesAndBadSizesAreRefused) {
    View* view = View::create("v", {1000.f, 500.f});
    // The axes scale separately here: 1000 / 500 = 2 and 500 / 500 = 1.
    view->setDesignResolutionSize(500.f, 500.f, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(view->getScaleX(), 2.f);
    EXPECT_EQ(view->getScaleY(), 1.f);
    // A zero or negative side makes the call leave the old values in place, as the checks below
    // show; create returns null for an empty frame.
    view->setDesignResolutionSize(0.f, 100.f, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(-1.f, 10.f);
    EXPECT_EQ(view->getDesignResolutionSize(), (Size{500.f, 500.f}));
    EXPECT_EQ(view->getFrameSize(), (Size{1000.f, 500.f}));
    EXPECT_EQ(View::create("bad", {0.f, 0.f}), nullptr);
}

class ViewInput : public EngineTest {};

// The scene's rooms read the design size on the ground floor; it must follow the current view.
TEST_F(ViewInput, TheDesignSizeBelowFollowsOnlyTheCurrentView) {
    View* view = director->getOpenGLView();
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(getCurrentDesignSize(), (Size{640.f, 1136.f}));
    // Neither creating a second view nor setting its design size makes it current.
    View* other = View::create("other", {300.f, 200.f});
    EXPECT_EQ(getCurrentDesignSize(), (Size{640.f, 1136.f}));
    other->setDesignResolutionSize(100.f, 50.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(getCurrentDesignSize(), (Size{640.f, 1136.f}));
    view->retain();  // the director holds its view only as the current one
    View::setCurrent(other);
    EXPECT_EQ(getCurrentDesignSize(), (Size{100.f, 50.f}));
    // A new layer takes its size from the design size that is current when it is created.
    EXPECT_EQ(Layer::create()->getContentSize(), (Size{100.f, 50.f}));
    // With no current view the design size falls back to zero.
    View::setCurrent(nullptr);
    EXPECT_EQ(getCurrentDesignSize(), Size::ZERO);
    // The view becomes current before the extra reference is dropped, so the director holds it
    // again by the time of the release.
    View::setCurrent(view);
    view->release();
    // A change on the view that is already current shows at once, without another setCurrent.
    view->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(getCurrentDesignSize(), (Size{720.f, 1280.f}));
    EXPECT_EQ(getCurrentDesignSize(), View::getCurrentDesignSize());
}

TEST_F(ViewInput, WindowTouchesArriveInDesignUnitsWithHistory) {
    View* view = director->getOpenGLView();
    view->setFrameSize(1080.f, 1920.f);
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::SHOW_ALL);
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> began, moved, ended;
    Vec2 start, delta;
    listener->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getLocation());
        // Claims the touch; without this the move and end callbacks would not be called.
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        moved.push_back(t->getLocation());
        delta = t->getDelta();
    };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        ended.push_back(t->getLocation());
        start = t->getStartLocation();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    // The centre of the window. x is 540 / 1.6875 = 320; y is (960 - 1.5) / 1.6875 = 568 from the
    // top, and 1136 - 568 = 568 from the bottom.
    const WindowTouch down{3, 540.f, 960.f};
    // At 1.6875 pixels per unit, 168.75 pixels make 100 units, so x goes from 320 to 420.
    const WindowTouch drag{3, 540.f + 168.75f, 960.f};  // 100 design units right
    view->handleTouchesBegin({&down, 1});
    view->handleTouchesMove({&drag, 1});
    const WindowTouch unknown{9, 0.f, 0.f};
    view->handleTouchesMove({&unknown, 1});  // never began: ignored
    view->handleTouchesEnd({&drag, 1});
    view->handleTouchesEnd({&drag, 1});  // already ended: ignored
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(began[0].x, 320.f, 1e-3f);
    EXPECT_NEAR(began[0].y, 568.f, 1e-3f);
    EXPECT_NEAR(delta.x, 100.f, 1e-3f);
    EXPECT_NEAR(ended[0].x, 420.f, 1e-3f);
    // The start location must still be that of the first contact after the finger has moved.
    EXPECT_EQ(start, began[0]);
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

TEST_F(ViewInput, CancelAllTouchesEndsWhatIsDown) {
    View* view = director->getOpenGLView();
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    int cancelled = 0;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    const WindowTouch fingers[] = {{1, 10.f, 10.f}, {2, 20.f, 20.f}};
    view->handleTouchesBegin(fingers);
    EXPECT_EQ(view->getActiveTouchCount(), 2u);
    // Both fingers were claimed, so the listener gets one cancel for each, and the view forgets
    // them.
    view->cancelAllTouches();
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

TEST_F(ViewInput, InjectedTouchesLandOnTheirDesignPointThroughTheLetterbox) {
    View* view = director->getOpenGLView();
    // A 3:4 frame for a 9:16 design: bars left and right.
    view->setFrameSize(1536.f, 2048.f);
    // The ratios are 1536 / 640 = 2.4 and 2048 / 1136 = about 1.803. The smaller one wins, so the
    // picture is about 1153.8 wide with bars of about 191.1 on each side.
    view->setDesignResolutionSize(640.f, 1136.f, ResolutionPolicy::SHOW_ALL);
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<std::pair<char, Vec2>> seen;
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.emplace_back('b', t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { seen.emplace_back('m', t->getLocation()); };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.emplace_back('e', t->getLocation()); };
    listener->onTouchCancelled = [&](Touch* t, Event*) {
        seen.emplace_back('c', t->getLocation());
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    // Injected points are given in design units, and the listener must read the same values back
    // in spite of the bars, within rounding.
    view->injectTouch(EventTouch::EventCode::BEGAN, 1, {10.f, 20.f});
    view->injectTouch(EventTouch::EventCode::MOVED, 1, {630.f, 1100.f});
    view->injectTouch(EventTouch::EventCode::ENDED, 1, {630.f, 1100.f});
    // A second touch, since the first has ended and a touch finishes with either an end or a
    // cancel.
    view->injectTouch(EventTouch::EventCode::BEGAN, 2, {320.f, 568.f});
    view->injectTouch(EventTouch::EventCode::CANCELLED, 2, {320.f, 568.f});
    const std::vector<std::pair<char, Vec2>> want = {{'b', {10.f, 20.f}},
                                                     {'m', {630.f, 1100.f}},
                                                     {'e', {630.f, 1100.f}},
                                                     {'b', {320.f, 568.f}},
                                                     {'c', {320.f, 568.f}}};
    // Stops the test on a mismatch, because the loop indexes seen by the length of want.
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].first, want[i].first) << i;
        EXPECT_NEAR(seen[i].second.x, want[i].second.x, 1e-2f) << i;
        EXPECT_NEAR(seen[i].second.y, want[i].second.y, 1e-2f) << i;
    }
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

}  // namespace
