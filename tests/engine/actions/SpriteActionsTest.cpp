/*
 * Steps flip, frame-animation and progress actions through the engine one frame at a time and
 * checks what the node shows after a known number of steps. The fixture cuts four small frames
 * from one 4 by 4 texture. Each test adds its node to the scene of the base fixture, starts
 * actions on it and moves time on with frames(n). The expected values follow from a step of 1/60
 * s, so a duration in seconds times 60 gives the frames to run.
 */
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/FlipX.h"
#include "engine/actions/FlipY.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine {
namespace {

class SpriteActionsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static const uint8_t px[4 * 4 * 4] = {};
        tex = Texture2D::createWithRGBA(4, 4, px, sizeof px);
        tex->retain();
        for (int i = 0; i < 4; ++i) {
            // Frame i covers the single texel at x = i, y = 0. The tests compare frames by
            // pointer, so what matters is that these are four separate objects.
            frameList.push_back(
                SpriteFrame::createWithTexture(tex, Rect(static_cast<float>(i), 0, 1, 1)));
            frameList.back()->retain();
        }
    }
    // The fixture keeps its pictures across frames (the pool would free them).
    void TearDown() override {
        // The base is torn down first, so the frames and the texture still have the fixture's own
        // references while that happens.
        EngineTest::TearDown();
        for (SpriteFrame* f : frameList) f->release();
        tex->release();
    }
    Texture2D* tex = nullptr;
    std::vector<SpriteFrame*> frameList;
};

TEST_F(SpriteActionsTest, AnimateShowsEachFrameForItsDelayThenKeepsTheLast) {
    Sprite* s = Sprite::createWithSpriteFrame(frameList[0]);
    scene->addChild(s);
    // 4 frames of 0.1 s (6 frames at 60 Hz each), twice.
    Animation* anim = Animation::createWithSpriteFrames(frameList, 0.1f, 2);
    ASSERT_NE(anim, nullptr);
    Animate* animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    s->runAction(animate);
    std::vector<SpriteFrame*> seen;
    // 2 loops of 4 frames at 0.1 s make 0.8 s, which is 48 steps.
    for (int f = 0; f < 48; ++f) {
        frames(1);
        // Only changes are recorded, so six steps on one picture give one entry, and the jump from
        // the last picture back to the first starts the second loop.
        if (seen.empty() || seen.back() != s->getSpriteFrame()) seen.push_back(s->getSpriteFrame());
    }
    const std::vector<SpriteFrame*> expected = {frameList[0], frameList[1], frameList[2],
                                                frameList[3], frameList[0], frameList[1],
                                                frameList[2], frameList[3]};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getSpriteFrame(), frameList[3]);
}

TEST_F(SpriteActionsTest, AnimateRestoresTheOriginalFrameWhenAsked) {
    Sprite* s = Sprite::createWithTexture(tex);
    SpriteFrame* original = s->getSpriteFrame();
    scene->addChild(s);
    Animation* anim = Animation::createWithSpriteFrames({frameList[1], frameList[2]}, 0.05f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim));
    // Two frames of 0.05 s last 6 steps, so 10 steps run well past the end, when the original must
    // be back.
    frames(10);
    EXPECT_EQ(s->getSpriteFrame(), original);
    EXPECT_EQ(Animation::createWithSpriteFrames({}, 0.1f), nullptr);
    EXPECT_EQ(Animation::createWithSpriteFrames(frameList, 0.f), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(SpriteActionsTest, FlipActionsAndTheirReverses) {
    Sprite* s = Sprite::createWithTexture(tex);
    scene->addChild(s);
    s->runAction(FlipX::create(true));
    s->runAction(FlipY::create(true));
    frames(1);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_TRUE(s->isFlippedY());
    // The reverse of a flip to true sets false, whatever the sprite showed before.
    s->runAction(FlipX::create(true)->reverse());
    frames(1);
    EXPECT_FALSE(s->isFlippedX());
}

TEST_F(SpriteActionsTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(tex));
    scene->addChild(p);
    p->setPercentage(20);
    p->runAction(ProgressTo::create(1.f, 80));
    // Half of the 1 s action: 20 + (80 - 20) * 0.5 = 50.
    frames(30);
    EXPECT_NEAR(p->getPercentage(), 50.f, 0.5f);
    frames(30);
    EXPECT_FLOAT_EQ(p->getPercentage(), 80.f);
    // This one starts from its own 100, not from the 80 the timer holds now; 15 of its 30 steps
    // lead to 50.
    p->runAction(ProgressFromTo::create(0.5f, 100, 0));
    frames(15);
    EXPECT_NEAR(p->getPercentage(), 50.f, 0.5f);
    frames(15);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0.f);
    // Reversing swaps the ends, so it runs from 90 down to 10 and one step takes off 80/60, about
    // 1.33.
    ProgressFromTo* back = ProgressFromTo::create(1.f, 10, 90)->reverse();
    p->runAction(back);
    frames(1);
    EXPECT_NEAR(p->getPercentage(), 90.f - 80.f / 60.f, 0.1f);
}

}  // namespace
}  // namespace engine
