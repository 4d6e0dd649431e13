/*
 * Drives spriteButton with simulated touches and watches its dark shade, its size and the events
 * it reports. The shade is up while the button is pressed, disabled or grey, and comes down once
 * none of these holds. Plain sprites and nine-slice faces are both covered, as is a button with a
 * size but no face, which serves to swallow touches. The tests place a button in the running scene
 * first, so that touches can reach it.
 */
#include "_common/ui/spriteButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Type = engine::ui::Widget::TouchEventType;

// Four bytes per pixel, all 255, give opaque white.
engine::Texture2D* whiteTexture(int w, int h) {
    std::vector<uint8_t> px(size_t(w * h * 4), 255);
    return engine::Texture2D::createWithRGBA(w, h, px.data(), px.size());
}

class spriteButtonTest : public enginetest::UiTest {
protected:
    // The listener keeps a reference to the log, so the log must outlive any touch sent to the
    // button.
    spriteButton* placed(spriteButton* b, std::vector<Type>& log) {
        b->setPosition(320.f, 500.f);
        b->addTouchEventListener([&log](engine::Ref*, Type t) { log.push_back(t); });
        scene->addChild(b);
        return b;
    }
};

TEST_F(spriteButtonTest, ShadeFollowsPressAndDisable) {
    engine::Sprite* face = engine::Sprite::createWithTexture(whiteTexture(80, 40));
    face->setOpacity(200);
    std::vector<Type> log;
    spriteButton* b = placed(spriteButton::create(face), log);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(80.f, 40.f));
    ASSERT_NE(b->getShadeSprite(), nullptr);
    EXPECT_EQ(b->getShadeSprite()->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(b->getShadeSprite()->getOpacity(), 100);
    EXPECT_FALSE(b->isShadeShown());

    // The touch lands on the button's centre, where placed() put it.
    down(320.f, 500.f);
    EXPECT_TRUE(b->isShadeShown());
    up(320.f, 500.f);
    EXPECT_FALSE(b->isShadeShown());
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.f);  // no pressed zoom

    b->setEnabled(false);
    // Emptied so that the check below sees just what a disabled button reports.
    log.clear();
    down(320.f, 500.f);
    up(320.f, 500.f);
    EXPECT_TRUE(log.empty());
    // Here the shade comes from being disabled, not from the touch, and it goes when the button is
    // enabled again.
    EXPECT_TRUE(b->isShadeShown());
    b->setEnabled(true);
    EXPECT_FALSE(b->isShadeShown());
}

TEST_F(spriteButtonTest, ResizingKeepsFaceAndShadeCentred) {
    engine::Sprite* face = engine::Sprite::createWithTexture(whiteTexture(20, 20));
    std::vector<Type> log;
    spriteButton* b = placed(spriteButton::create(face), log);
    // The button grows from 20 x 20 to 100 x 60; face and shade must move to the new middle, 50,
    // 30.
    b->setContentSize({100.f, 60.f});
    EXPECT_EQ(b->getFaceSprite()->getPosition(), engine::Vec2(50.f, 30.f));
    EXPECT_EQ(b->getShadeSprite()->getPosition(), engine::Vec2(50.f, 30.f));
}

TEST_F(spriteButtonTest, NineSliceFaceHasAShadeBoxAndGrey) {
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(whiteTexture(40, 40), {0.f, 0.f, 40.f, 40.f});
    engine::Scale9Sprite* face =
        engine::Scale9Sprite::createWithSpriteFrame(frame, {10, 10, 20, 20});
    face->setContentSize({200.f, 60.f});
    // The button takes the face's size as drawn, 200 x 60 at half scale or 100 x 30, while the
    // shade box keeps the unscaled 200 x 60.
    face->setScale(0.5f);
    std::vector<Type> log;
    spriteButton* b = placed(spriteButton::create(face), log);
    ASSERT_NE(b->getShadeBox(), nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(100.f, 30.f));
    EXPECT_EQ(b->getShadeBox()->getContentSize(), engine::Size(200.f, 60.f));
    b->showGray(true);
    EXPECT_TRUE(b->isShadeShown());
    b->showGray(false);
    EXPECT_FALSE(b->isShadeShown());

    // A grey button stays grey through a press and through being disabled and enabled again.
    b->showGray(true);
    down(320.f, 500.f);
    EXPECT_TRUE(b->isShadeShown());
    up(320.f, 500.f);
    EXPECT_TRUE(b->isShadeShown());
    EXPECT_EQ(log, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    // Enabling clears the disabled state but must not clear the grey one; the shade falls only
    // after showGray(false).
    b->setEnabled(false);
    b->setEnabled(true);
    EXPECT_TRUE(b->isShadeShown());
    b->showGray(false);
    EXPECT_FALSE(b->isShadeShown());
}

TEST_F(spriteButtonTest, SizedButtonIsAnInvisibleTouchBlocker) {
    std::vector<Type> log;
    spriteButton* blocker = placed(spriteButton::create(engine::Size{640.f, 1136.f}), log);
    // Centred on the 640 x 1136 view, the blocker covers it from edge to edge.
    blocker->setPosition(320.f, 568.f);
    EXPECT_EQ(blocker->getFaceSprite(), nullptr);
    EXPECT_EQ(blocker->getChildrenCount(), 0u);
    std::vector<Type> below;
    auto* under = engine::ui::Button::create();
    under->setContentSize({100.f, 100.f});
    under->setPosition(100.f, 100.f);
    under->addTouchEventListener([&below](engine::Ref*, Type t) { below.push_back(t); });
    // The lower z-order puts this button beneath the blocker, though it was added later.
    scene->addChild(under, -1);
    down(100.f, 100.f);
    up(100.f, 100.f);
    // Press and release both reach the blocker, and neither gets through to the button below.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(below.empty());
    // The cast picks the sprite overload, which answers a missing face with null instead of a
    // faceless button.
    EXPECT_EQ(spriteButton::create(static_cast<engine::Sprite*>(nullptr)), nullptr);
}

}  // namespace
