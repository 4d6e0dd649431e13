/*
 * Checks the decorative snake pair, the blinking of some skins' bodies and the kill animation,
 * each stepped by hand without a running frame loop. Movement is read from the snake models and
 * needs no pictures; the drawing tests count or inspect child nodes and are skipped when the
 * sprite sheet is not built. SetUp prepares the shared field context first, and pairContext
 * derives the pairs' own context from it.
 */
#include <filesystem>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/play/view/doubleSnake.h"
#include "game/play/view/snakeSprites.h"
#include "game/play/view/spKillAnimation.h"
#include "game/play/view/spritePool.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

class doubleSnakeTest : public playFieldFixture {
protected:
    void SetUp() override {
        playFieldFixture::SetUp();
        // Called for its side effect of loading the sprite frames; the tests that need pictures
        // ask again and skip on false.
        sheetBuilt();
    }
    void TearDown() override {
        // Releases the nodes the test created while the flags their contexts point to still exist.
        engine::AutoreleasePool::getInstance().clear();
        playFieldFixture::TearDown();
    }
    // The screens' pairs: decorative, with no field around them.
    fieldContext pairContext() const {
        // A copy, so the fixture's context keeps its host; the flags pointer is still shared.
        fieldContext pair = context;
        pair.host = nullptr;
        pair.decorative = true;
        return pair;
    }
    // More than a check: when the sheet exists it is also loaded. The search path has to be added
    // first, because the sheet is then named relative to it.
    static bool sheetBuilt() {
        const bool built =
            std::filesystem::exists(std::string(ZANDORIKS_RESOURCES_DIR) + "/image/img_game.plist");
        if (built) {
            engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("image/img_game.plist");
        }
        return built;
    }
};

TEST_F(doubleSnakeTest, HeadsStayLevelAtHalfTheSpacingWhileTheBodiesTrailDown) {
    struct Case {
        int spacing;
        float x;
    };
    // The half is a whole number: a spacing of 71 puts the heads at 35, not 35.5.
    for (const Case c : {Case{80, 40.0f}, Case{70, 35.0f}, Case{71, 35.0f}}) {
        SCOPED_TRACE(c.spacing);
        doubleSnake* pair = doubleSnake::create(pairContext(), 0, c.spacing, 5, true);
        ASSERT_NE(pair, nullptr);
        EXPECT_FLOAT_EQ(pair->getLeftSnake()->position.x, -c.x);
        EXPECT_FLOAT_EQ(pair->getRightSnake()->position.x, c.x);
        // Five tail parts and the head.
        EXPECT_EQ(pair->getLeftSnake()->bodyCnt, 6);
        EXPECT_EQ(pair->getRightSnake()->skinIdx, 0);

        // A whole wiggle (20 frames right, 20 left) brings the heads back where they began.
        for (int i = 0; i < 40; ++i) pair->update(DT);
        for (const spSnake* snake : {pair->getLeftSnake(), pair->getRightSnake()}) {
            EXPECT_NEAR(snake->position.x, snake == pair->getLeftSnake() ? -c.x : c.x, 0.01f);
            EXPECT_FLOAT_EQ(snake->position.y, 0.0f);
            // Each part below the one before it: the body streams downward from the head.
            for (int i = 1; i < snake->bodyCnt; ++i)
                EXPECT_LT(snake->bodies[static_cast<size_t>(i)].position.y,
                          snake->bodies[static_cast<size_t>(i - 1)].position.y + 0.01f);
            // Index 5 is the last of the six parts, so the five gaps together must span more than
            // 100.
            EXPECT_LT(snake->bodies[5].position.y, -100.0f);
        }
    }
}

TEST_F(doubleSnakeTest, WigglesTenFramesRightTwentyLeftTenRight) {
    doubleSnake* pair = doubleSnake::create(pairContext(), 3, 80, 5, false);
    ASSERT_NE(pair, nullptr);
    // The creation ran one update: the counter starts at 0.
    EXPECT_EQ(pair->getWiggleTick(), 0);
    // 84 frames take the counter through its wrap to 0 twice, at frames 40 and 80.
    for (int frame = 1; frame < 85; ++frame) {
        const float xBefore = pair->getLeftSnake()->position.x;
        // Read before the update, which moves by the old step and only then picks the next one. At
        // frame 10 the pair still moves right while the step becomes -1; frame 11 is the first to
        // move left.
        const float step = pair->getWiggleDx();
        pair->update(DT);
        const int tick = frame % 40;
        ASSERT_EQ(pair->getWiggleTick(), tick);
        EXPECT_FLOAT_EQ(pair->getWiggleDx(), tick >= 10 && tick <= 29 ? -1.0f : 1.0f) << tick;
        EXPECT_NEAR(pair->getLeftSnake()->position.x - xBefore, step, 0.001f) << frame;
    }
}

TEST_F(doubleSnakeTest, DrawsBothSnakesWithTheirNumbers) {
    if (!sheetBuilt()) GTEST_SKIP() << "the generated sprite sheet is not built";
    // The screens' pairs are made from the manager's decorative context: a run that ended with
    // its magnet and booster on leaves them as they are.
    runFlags& flags = GameManager::getInstance()->getRunFlags();
    flags.magnetOn = flags.boosterOn = true;
    doubleSnake* pair =
        doubleSnake::create(GameManager::getInstance()->makeFieldContext(true), 0, 80, 5, true);
    // These flags belong to the GameManager singleton and would leak into later tests. Clearing
    // them before the assertion covers a failed creation too, since a failed ASSERT leaves the
    // test at once.
    flags.clear();
    ASSERT_NE(pair, nullptr);
    size_t sprites = 0;
    size_t labels = 0;
    for (engine::Node* child : pair->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<engine::Sprite*>(child))
            ++sprites;
        else
            ++labels;
    }
    // Two snakes of a head and five tail parts each.
    EXPECT_EQ(sprites, 12u);
    EXPECT_EQ(labels, 2u);
}

TEST(bodyBlink, FlipsEveryFifthOfASecondAndFadesTo100AndBack) {
    struct Case {
        float t;
        bool flipped;
        int opacity;
    };
    // Even fifths are flipped: 0.3 s lies in fifth 1 (not flipped), 0.85 s in fifth 4 (flipped).
    // The opacity is halfway down at 0.15 s, lowest at 0.3 s and full again by 0.75 s; 229 at 0.85
    // s belongs to the next fade. A negative time gives the same result as 0.
    for (const Case c : {Case{0.0f, true, 255}, Case{0.15f, true, 178}, Case{0.3f, false, 100},
                         Case{0.5f, true, 178}, Case{0.75f, false, 255}, Case{0.85f, true, 229},
                         Case{-1.0f, true, 255}}) {
        SCOPED_TRACE(c.t);
        const bodyBlink blink = bodyBlink::at(c.t);
        EXPECT_EQ(blink.flipped, c.flipped);
        // Halfway between 255 and 100 is 177.5, so rounding either way has to pass.
        EXPECT_NEAR(blink.opacity, c.opacity, 1);
    }
}

TEST_F(doubleSnakeTest, BlinkingSkinsFlipAndFadeTheirBodiesButNotTheHead) {
    if (!sheetBuilt()) GTEST_SKIP() << "the generated sprite sheet is not built";
    const fieldContext decorative = pairContext();
    auto snake = spSnake::create(decorative, false, 15, {0.0f, 0.0f}, 3, false);
    ASSERT_NE(snake, nullptr);
    // Without the number the pool should hold only sprites, which the cast below relies on.
    snake->showNum(false);
    engine::Node* parent = engine::Node::create();
    spritePool pool(parent);
    // Made at frame 0; drawn 9 frames (0.15 s) later, in the first flip and the first fade.
    pool.begin();
    // The blink depends on a part's age, so the frame to draw is counted from its birth and not
    // from 0.
    drawSnakeSprites(pool, *snake, {}, 10, 20, snake->bodies[1].bornFrame + 9);
    pool.end();
    ASSERT_EQ(pool.spritesShown(), 4u);
    int blinking = 0;
    for (engine::Node* child : parent->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(s, nullptr);
        if (s->getLocalZOrder() == 11) {  // the head
            EXPECT_GT(s->getScaleX(), 0.0f);
            EXPECT_EQ(s->getOpacity(), 255);
        } else if (s->getScaleX() < 0.0f && s->getOpacity() < 255) {
            ++blinking;
        }
    }
    // The whole tail of three; the head is the fourth sprite.
    EXPECT_EQ(blinking, 3);
}

TEST_F(doubleSnakeTest, TheKillAnimationPlaysItsFiveFramesInFourTenthsOfASecondAndGoes) {
    if (!sheetBuilt()) GTEST_SKIP() << "the generated sprite sheet is not built";
    engine::Node* parent = engine::Node::create();
    spKillAnimation* animation = spKillAnimation::create({100.0f, 200.0f});
    ASSERT_NE(animation, nullptr);
    parent->addChild(animation);
    parent->onEnter();  // as if on screen: its actions run
    EXPECT_FLOAT_EQ(animation->getScale(), 0.9f);
    EXPECT_TRUE(animation->getPosition().fuzzyEquals({100.0f, 200.0f}, 0.001f));
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    std::vector<engine::SpriteFrame*> shown;
    // Each pass notes the picture before stepping, and only when it differs from the last one
    // noted. Five pictures in 0.4 s last 0.08 s each, so the fifth is due at 0.32 s, well before
    // the loop ends.
    for (int frame = 0; frame < 23; ++frame) {
        if (shown.empty() || shown.back() != animation->getSpriteFrame())
            shown.push_back(animation->getSpriteFrame());
        actions->update(DT);
    }
    // 23 frames are 0.383 s: still there, on its last picture.
    ASSERT_EQ(animation->getParent(), parent);
    EXPECT_EQ(shown.size(), 5u);
    // One more step makes 24 frames, exactly 0.4 s, where float rounding could decide; the second
    // goes clearly past the end.
    actions->update(DT);
    actions->update(DT);
    // The animation removes itself from its parent, so only the parent is examined from here on.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->onExit();
}

}  // namespace
