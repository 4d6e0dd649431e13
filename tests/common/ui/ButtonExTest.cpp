/*
 * Drives ButtonEx with simulated touches and frames, then checks its pictures, title, tints and
 * shader output. The touch tests put one button into the fixture's scene and record both the
 * events and the long touches it reports, so a test can tell a tap from a hold or a drag. The
 * picture tests switch the enabled and highlighted flags and look at which renderer shows. The
 * last test renders the button and reads a pixel back, which needs the headless renderer instead
 * of the touch fixture. Both fixtures use the same small generated pictures.
 */
#include "_common/ui/ButtonEx.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Type = engine::ui::Widget::TouchEventType;

void writePictures(const engine::test::TempAssets& assets) {
    assets.writePng("ui/btn_normal.png", 40, 20, [](int, int) {
        return engine::Color4B{200, 100, 60, 255};
    });
    assets.writePng("ui/btn_pressed.png", 40, 20, [](int, int) {
        return engine::Color4B{0, 0, 255, 255};
    });
    assets.writePng("ui/btn_title.png", 10, 10, [](int, int) {
        return engine::Color4B{255, 255, 255, 255};
    });
}

class ButtonExTouchTest : public enginetest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePictures(assets);
    }
    // Returns null after a recorded failure, since ASSERT macros cannot be used in a function that
    // returns a value; callers assert on the result themselves. The listeners write to the
    // fixture's touches and longTouches.
    ButtonEx* placed() {
        ButtonEx* b = ButtonEx::create("ui/btn_normal.png");
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->setPosition(320.f, 500.f);
        b->addTouchEventListener([this](engine::Ref*, Type t) { touches.push_back(t); });
        b->setLongTouchCallback([this](ButtonEx*) { ++longTouches; });
        scene->addChild(b);
        return b;
    }
    engine::test::TempAssets assets;
    std::vector<Type> touches;
    int longTouches = 0;
};

TEST_F(ButtonExTouchTest, HoldingASecondReportsALongTouchAndNoTap) {
    ButtonEx* b = placed();
    ASSERT_NE(b, nullptr);
    down(320.f, 500.f);
    EXPECT_EQ(b->getState(), ButtonEx::State::Pressed);
    // 55 frames are still too few for a long touch; the 10 after the move bring the hold to 65,
    // which is enough.
    frames(55);
    EXPECT_EQ(longTouches, 0);
    // The finger moves 6 and 4 units, about 7.2 in all, and the hold goes on. The drag in the next
    // test moves 12 and ends it.
    move(326.f, 504.f);  // a tremble, not a drag
    frames(10);
    EXPECT_EQ(longTouches, 1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->getState(), ButtonEx::State::Normal);
    // The finger is still on the button, but after a long touch a move must not light it again.
    move(322.f, 500.f);
    EXPECT_FALSE(b->isHighlighted());
    up(322.f, 500.f);
    // The lift arrives as CANCELED, so a listener that acts on ENDED does not also take the hold
    // for a tap.
    EXPECT_EQ(touches.back(), Type::CANCELED);
    // Longer than the first hold needed, to show that the count does not go on after the lift.
    frames(90);
    EXPECT_EQ(longTouches, 1);
}

TEST_F(ButtonExTouchTest, DragEndOrCancelStopsTheLongTouch) {
    ButtonEx* b = placed();
    ASSERT_NE(b, nullptr);
    // How the touch goes on after a third of a second: drags 12 units, lifts, or is cancelled.
    const struct {
        const char* how;
        int phase;  // as UiTest::touch
    } cases[] = {{"drag", 1}, {"lift", 2}, {"cancel", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        down(320.f, 500.f);
        frames(20);
        touch(c.phase, c.phase == 1 ? 332.f : 320.f, 500.f);
        // With the 20 frames before, 110 in all, well past the point where an undisturbed hold
        // reports.
        frames(90);
        EXPECT_EQ(longTouches, 0);
        // Only the drag leaves the finger down; it is lifted here so that the next case begins
        // with a fresh touch.
        if (c.phase == 1) up(332.f, 500.f);
    }
    // The tap still reports as a tap.
    touches.clear();
    down(320.f, 500.f);
    up(320.f, 500.f);
    EXPECT_EQ(touches, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(ButtonExTouchTest, HitTestMarginWidensTheButton) {
    ButtonEx* b = placed();
    ASSERT_NE(b, nullptr);
    // The button spans x 300..340; 345 is 5 units off its right edge.
    down(345.f, 500.f);
    up(345.f, 500.f);
    EXPECT_TRUE(touches.empty());
    // The right edge now reaches 340 + 8 = 348, so a touch at 345 lands inside.
    b->setHitTestMargin(8.f);
    down(345.f, 500.f);
    up(345.f, 500.f);
    EXPECT_EQ(touches, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(ButtonExTouchTest, PicturesFallBackAndFollowTheState) {
    testsupport::LogCapture log;
    // Without its normal picture there is no button at all, while a missing disabled picture only
    // falls back to the normal one.
    EXPECT_EQ(ButtonEx::create("ui/absent.png"), nullptr);
    ButtonEx* b = ButtonEx::create("ui/btn_normal.png", "ui/btn_pressed.png", "ui/absent.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    auto textureOf = [b](ButtonEx::State s) {
        // The cast holds because this button is made without the nine-slice argument and its
        // renderers are sprites.
        return static_cast<engine::Sprite*>(b->getRenderer(s))->getTexture();
    };
    EXPECT_NE(textureOf(ButtonEx::State::Pressed), textureOf(ButtonEx::State::Normal));
    EXPECT_EQ(textureOf(ButtonEx::State::Disabled), textureOf(ButtonEx::State::Normal));
    EXPECT_EQ(b->getContentSize(), engine::Size(40.f, 20.f));
    EXPECT_TRUE(b->isCascadeColorEnabled());
    EXPECT_TRUE(b->isCascadeOpacityEnabled());

    const struct {
        bool enabled, highlighted;
        ButtonEx::State shown;
    } states[] = {{true, false, ButtonEx::State::Normal},
                  {true, true, ButtonEx::State::Pressed},
                  {false, false, ButtonEx::State::Disabled}};
    for (const auto& s : states) {
        b->setEnabled(s.enabled);
        b->setHighlighted(s.highlighted);
        EXPECT_EQ(b->getState(), s.shown);
        for (auto st :
             {ButtonEx::State::Normal, ButtonEx::State::Pressed, ButtonEx::State::Disabled}) {
            // Exactly one of the three renderers may be visible, or two looks would be drawn over
            // each other.
            EXPECT_EQ(b->getRenderer(st)->isVisible(), st == s.shown);
        }
        auto* sprite = static_cast<engine::Sprite*>(b->getRenderer(s.shown));
        EXPECT_EQ(sprite->getGLProgram(), ButtonEx::stateProgram(s.shown));
        // Drops the highlight before the next case changes the enabled flag.
        b->setHighlighted(false);
    }
    // The programs are built once and shared.
    EXPECT_EQ(ButtonEx::stateProgram(ButtonEx::State::Pressed),
              ButtonEx::stateProgram(ButtonEx::State::Pressed));
    EXPECT_NE(ButtonEx::stateProgram(ButtonEx::State::Pressed),
              ButtonEx::stateProgram(ButtonEx::State::Disabled));

    // Title in the middle, kept there when the button grows.
    ASSERT_TRUE(b->setTitleImage("ui/btn_title.png"));
    // Half of 80 by 30 is (40, 15), where both the title and the renderer must move.
    b->setContentSize({80.f, 30.f});
    EXPECT_EQ(b->getTitleImage()->getPosition(), engine::Vec2(40.f, 15.f));
    EXPECT_EQ(b->getRenderer(ButtonEx::State::Normal)->getPosition(), engine::Vec2(40.f, 15.f));
    // A failed load also removes the earlier title instead of leaving it in place.
    EXPECT_FALSE(b->setTitleImage("ui/absent.png"));
    EXPECT_EQ(b->getTitleImage(), nullptr);
}

TEST_F(ButtonExTouchTest, NineSliceDisabledLookIsAGreyTint) {
    // The last argument asks for nine slices; the empty names give no pictures of their own for
    // pressed and disabled.
    ButtonEx* b = ButtonEx::create("ui/btn_normal.png", "", "", true);
    ASSERT_NE(b, nullptr);
    b->setContentSize({120.f, 50.f});
    EXPECT_EQ(b->getRenderer(ButtonEx::State::Normal)->getContentSize(), engine::Size(120.f, 50.f));
    b->setEnabled(false);
    EXPECT_EQ(b->getRenderer(ButtonEx::State::Normal)->getColor(), engine::Color3B(180, 180, 180));
    EXPECT_EQ(b->getRenderer(ButtonEx::State::Disabled)->getColor(),
              engine::Color3B(150, 150, 150));
    // Enabling must undo the tint on all three renderers, or a button once disabled would stay
    // grey.
    b->setEnabled(true);
    for (auto st : {ButtonEx::State::Normal, ButtonEx::State::Pressed, ButtonEx::State::Disabled}) {
        EXPECT_EQ(b->getRenderer(st)->getColor(), engine::Color3B::WHITE);
    }
}

// What each state's shader does to the picture's colour.
class ButtonExPixelTest : public engine::test::HeadlessRender {};

TEST_F(ButtonExPixelTest, StateShadersDarkenAndGrey) {
    engine::test::TempAssets assets;
    writePictures(assets);
    ButtonEx* b = ButtonEx::create("ui/btn_normal.png");
    ASSERT_NE(b, nullptr);
    // Centres the button on the pixel that is read back below.
    b->setPosition(32.f, 32.f);
    const struct {
        const char* state;
        bool enabled, highlighted;
        engine::Color4B want;
    } cases[] = {
        {"normal", true, false, {200, 100, 60, 255}},
        {"pressed", true, true, {100, 50, 30, 255}},
        // The mean 120 at half alpha over the black frame.
        {"disabled", false, false, {60, 60, 60, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        b->setEnabled(c.enabled);
        b->setHighlighted(c.highlighted);
        renderNode(b);
        engine::Color4B got = pixelAt(32, 32);
        got.a = 255;  // the frame's alpha depends on its blending, not on the shader
        // Allows a difference of 4 for rounding in the shader and the blending.
        EXPECT_TRUE(engine::test::colorNear(got, c.want, 4));
        b->setHighlighted(false);
    }
}

}  // namespace
