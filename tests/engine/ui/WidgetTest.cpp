/*
 * Checks which widget gets a touch and which phases its listener hears. Touches go in through the
 * view, and each button logs what it receives, so a test can compare the log with the expected
 * phases or find it empty. The cases cover dragging off a button, overlapping, disabled and hidden
 * buttons, a clipping parent, the pressed zoom, and a widget that removes itself from its own
 * listener.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::Widget;
using Type = Widget::TouchEventType;

class WidgetTest : public enginetest::UiTest {
protected:
    // A 100 x 50 button centred at (200, 300): covers x 150..250, y 275..325.
    engine::ui::Button* makeButton(std::vector<Type>& log) {
        auto* b = engine::ui::Button::create();
        b->setContentSize({100.f, 50.f});
        b->setPosition(200.f, 300.f);
        // The listener writes to the caller's log by reference, so the log must live as long as
        // touches can reach the button.
        b->addTouchEventListener([&log](engine::Ref*, Type t) { log.push_back(t); });
        scene->addChild(b);
        return b;
    }
};

TEST_F(WidgetTest, PhasesInsideAndADragOutEndsCancelled) {
    std::vector<Type> log;
    auto* b = makeButton(log);
    down(240.f, 320.f);
    EXPECT_TRUE(b->isHighlighted());
    move(245.f, 322.f);
    up(245.f, 322.f);
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_FALSE(b->isHighlighted());

    log.clear();
    down(200.f, 300.f);
    move(400.f, 300.f);  // off the button: no longer pressed
    EXPECT_FALSE(b->isHighlighted());
    up(400.f, 300.f);
    // Leaving the button still reports MOVED; it is the release outside that gives CANCELED in
    // place of ENDED.
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));

    log.clear();
    down(251.f, 300.f);  // just outside the rectangle
    up(251.f, 300.f);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, DisabledOrHiddenClaimsNothingAndSwallowingShieldsWhatIsBelow) {
    std::vector<Type> below;
    std::vector<Type> above;
    auto* under = makeButton(below);
    auto* over = makeButton(above);  // added later: drawn on top
    down(200.f, 300.f);
    up(200.f, 300.f);
    // Two entries are BEGAN and ENDED, as the finger does not move. The upper button swallows the
    // touch by default, so the lower one hears nothing.
    EXPECT_EQ(above.size(), 2u);
    EXPECT_TRUE(below.empty());

    over->setSwallowTouches(false);
    above.clear();
    down(200.f, 300.f);
    up(200.f, 300.f);
    EXPECT_EQ(above.size(), 2u);
    // Without swallowing, the same touch goes on to the lower button after the upper one has taken
    // it.
    EXPECT_EQ(below.size(), 2u);

    // One button is disabled and the other hidden, so a single touch at their shared place checks
    // both cases.
    over->setEnabled(false);
    under->setVisible(false);
    above.clear();
    below.clear();
    down(200.f, 300.f);
    up(200.f, 300.f);
    EXPECT_TRUE(above.empty());
    EXPECT_TRUE(below.empty());
}

TEST_F(WidgetTest, ClippingParentLimitsWhereChildrenCanBeTouched) {
    auto* clip = engine::ui::Layout::create();
    clip->setAnchorPoint({0.f, 0.f});
    clip->setContentSize({200.f, 200.f});
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    std::vector<Type> log;
    auto* b = engine::ui::Button::create();
    b->setContentSize({100.f, 100.f});
    b->setPosition(200.f, 100.f);  // half of it sticks out to the right
    b->addTouchEventListener([&log](engine::Ref*, Type t) { log.push_back(t); });
    clip->addChild(b);
    // The button covers x 150 to 250, but the parent cuts it at 200: x 240 is on the button and
    // yet out of reach, while x 180 is inside both.
    down(240.f, 100.f);
    up(240.f, 100.f);
    EXPECT_TRUE(log.empty());
    down(180.f, 100.f);
    up(180.f, 100.f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WidgetTest, ButtonPressedZoomIsOffUnlessAsked) {
    std::vector<Type> log;
    auto* b = makeButton(log);
    down(200.f, 300.f);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);
    up(200.f, 300.f);
    b->setPressedActionEnabled(true);
    down(200.f, 300.f);
    // The zoom applies as soon as the press arrives, with no frame in between, and the release
    // undoes it.
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.1f);
    up(200.f, 300.f);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);
}

TEST_F(WidgetTest, ACallbackRemovingItsWidgetIsSafe) {
    auto* b = engine::ui::Button::create();
    b->setContentSize({100.f, 50.f});
    b->setPosition(200.f, 300.f);
    int calls = 0;
    b->addTouchEventListener([&calls](engine::Ref* sender, Type t) {
        ++calls;
        // The widget leaves the tree while its own touch handling is still running, so it has to
        // stay usable until that returns. It waits for ENDED, because removal on BEGAN would cut
        // the gesture short.
        if (t == Type::ENDED) static_cast<Widget*>(sender)->removeFromParent();
    });
    scene->addChild(b);
    down(200.f, 300.f);
    up(200.f, 300.f);
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
