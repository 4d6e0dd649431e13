#include <algorithm>
#include <cmath>
#include <filesystem>

#include "_common/ui/ParticleSystemQuadEx.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spTimerPanel.h"
#include "game/play/view/playFieldEffects.h"
#include "game/play/view/playFieldNode.h"
#include "game/play/view/playFieldView.h"
#include "game/progress/gameSoundEffect.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

// Runs on a play-field node with its view, drawn from the generated sprite sheet (skipped when
// the sheet is not built).
class playFieldViewTest : public playFieldFixture {
protected:
    void SetUp() override {
        playFieldFixture::SetUp();
        GameManager* gm = GameManager::getInstance();
        gm->closePlayField();
        gm->setWinSize({640.0f, 1136.0f});
        gm->setShowHelp2(true);
        gm->clearRunFlags();
        if (!std::filesystem::exists(std::string(ZANDORIKS_RESOURCES_DIR) +
                                     "/image/img_game.plist"))
            GTEST_SKIP() << "the generated sprite sheet is not built";
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    }
    void TearDown() override {
        if (node) node->release();
        node = nullptr;
        GameManager::getInstance()->closePlayField();
        GameManager::getInstance()->clearRunFlags();
        engine::AutoreleasePool::getInstance().clear();
        playFieldFixture::TearDown();
    }
    // Starts a new run from no screen; the same node (made on the first call) shows it.
    bool startRun() {
        GameManager* gm = GameManager::getInstance();
        gm->resetScreens();
        gm->gameStart();
        if (!gm->playField()) return false;
        if (!node) {
            node = playFieldNode::create(gm->getFieldScreen());
            if (!node) return false;
            node->retain();
        }
        return true;
    }
    playFieldNode* node = nullptr;
};

TEST_F(playFieldViewTest, MirrorsBlocksFoodBarsAndSnakesOntoSprites) {
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), items({{0, 0}}), bars({3}), blocks({{2, 3}})});
    ASSERT_TRUE(startRun());
    node->update(DT);
    playFieldView* view = node->getView();
    ASSERT_NE(view, nullptr);
    // Two snakes of five parts, a block with its gloss, a food snake.
    EXPECT_GE(view->spritesShown(), 13u);
    // The scripted bar on the last inner edge, one row high, from the line's
    // bottom up (later lines come from the generator and may have bars of their own).
    const engine::Vec2 barAt =
        spBlockLine::getBlockLine(2)->getWorldPosition() + engine::Vec2(512, 0);
    int bars = 0;
    for (engine::Node* child : view->getChildren()) {
        auto* bar = dynamic_cast<engine::Scale9Sprite*>(child);
        if (!bar || !bar->isVisible() || !bar->getPosition().fuzzyEquals(barAt, 0.01f)) continue;
        ++bars;
        EXPECT_FLOAT_EQ(bar->getContentSize().height, 128.0f);
        EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    }
    EXPECT_EQ(bars, 1);
    // Numbers: the block, the food, the two snakes' lengths and the score.
    EXPECT_GE(view->labelsShown(), 5u);

    const spBlock* block = spBlockLine::getBlockLine(3)->getBlockInstance(2);
    ASSERT_NE(block, nullptr);
    const engine::Vec2 at = block->getWorldPosition();
    bool found = false;
    for (engine::Node* child : view->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->isVisible() && sprite->getPosition().fuzzyEquals(at, 0.01f)) {
            found = sprite->getColor() == spBlock::getBlockColor(3);
            if (found) break;
        }
    }
    EXPECT_TRUE(found);
    // The food snake is drawn in its cell (its coordinates start there), not at the origin.
    const engine::Vec2 foodAt =
        spBlockLine::getBlockLine(1)->getItemInstance(0)->getWorldPosition();
    bool foodShown = false;
    for (engine::Node* child : view->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        foodShown = foodShown || (sprite && sprite->isVisible() &&
                                  sprite->getPosition().fuzzyEquals(foodAt, 0.01f));
    }
    EXPECT_TRUE(foodShown);

    // Once the block breaks, its sprite is no longer shown there.
    for (int i = 0; i < 240; ++i) node->update(DT);
    EXPECT_EQ(spBlockLine::getBlockLine(3)->getBlockInstance(2), nullptr);
}

TEST_F(playFieldViewTest, BarsOfNeighbouringLinesJoinIntoOneWall) {
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), bars({3}), bars({3}), bars({3}), emptyLine(), bars({3})});
    ASSERT_TRUE(startRun());
    node->update(DT);
    const auto bottomOf = [](int line) {
        return spBlockLine::getBlockLine(line)->getWorldPosition() + engine::Vec2(512, 0);
    };
    std::vector<const engine::Scale9Sprite*> shown;
    for (engine::Node* child : node->getView()->getChildren()) {
        auto* bar = dynamic_cast<engine::Scale9Sprite*>(child);
        if (bar && bar->isVisible() && std::fabs(bar->getPositionX() - 512.0f) < 0.01f)
            shown.push_back(bar);
    }
    const auto startingAt = [&](int line) -> const engine::Scale9Sprite* {
        for (const auto* bar : shown)
            if (bar->getPosition().fuzzyEquals(bottomOf(line), 0.01f)) return bar;
        return nullptr;
    };
    // Three lines in a row: one bar three rows high, none starting at the joints.
    ASSERT_NE(startingAt(1), nullptr);
    EXPECT_FLOAT_EQ(startingAt(1)->getContentSize().height, 3 * 128.0f);
    EXPECT_EQ(startingAt(2), nullptr);
    EXPECT_EQ(startingAt(3), nullptr);
    // After a gap, a bar of its own.
    EXPECT_NE(startingAt(5), nullptr);
}

TEST_F(playFieldViewTest, BreaksJewelsAndLostHeadsLeaveTheirPicturesInTheEffectsLayer) {
    // A jewel in the snakes' way, then a block of 1 and a block of 2 for the other snake.
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), items({{2, 6}}), emptyLine(), blocks({{1, 1}, {2, 1}, {3, 2}})});
    GameManager* gm = GameManager::getInstance();
    ASSERT_TRUE(startRun());
    std::vector<int> heard;
    gm->playField()->soundPlayer = [&heard](int id) { heard.push_back(id); };
    playFieldEffects* effects = node->getView()->getEffects();
    ASSERT_NE(effects, nullptr);
    for (int i = 0; i < 240 && gm->playField()->stats.blocksBroken == 0; ++i) node->update(DT);
    ASSERT_GT(gm->playField()->stats.blocksBroken, 0u);

    // Without the frame loop's actions nothing has finished yet: every picture is still there.
    size_t bursts = 0;
    size_t labels = 0;
    for (engine::Node* child : effects->getChildren()) {
        if (auto* burst = dynamic_cast<ParticleSystemQuadEx*>(child)) {
            ++bursts;
            EXPECT_TRUE(burst->isAutoRemoveOnFinish());
            EXPECT_FLOAT_EQ(burst->getScale(), 2.0f);
        }
        if (dynamic_cast<uiFontLabel*>(child)) ++labels;
    }
    EXPECT_GE(bursts, gm->playField()->stats.blocksBroken + gm->playField()->stats.headsLost);
    EXPECT_EQ(labels, 1u);  // the one jewel
    // The sounds went to the player the field was given; the node keeps it.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), SFX_JEWEL), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), SFX_BREAK_BLOCK),
              static_cast<long>(gm->playField()->stats.blocksBroken));
}

// Pictures under `node` that would be drawn: sprites, labels, bursts and colour layers that
// are visible all the way up (a container draws nothing of its own).
size_t drawnBelow(const engine::Node* node) {
    size_t drawn = 0;
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<const engine::Sprite*>(child) ||
            dynamic_cast<const engine::Label*>(child) ||
            dynamic_cast<const engine::LayerColor*>(child) ||
            dynamic_cast<const engine::Scale9Sprite*>(child) ||
            dynamic_cast<const engine::ProgressTimer*>(child) ||
            dynamic_cast<const ParticleSystemQuadEx*>(child))
            ++drawn;
        drawn += drawnBelow(child);
    }
    return drawn;
}

TEST_F(playFieldViewTest, AClosedFieldLeavesNothingOfItsRunOnScreen) {
    // Regression: after a game over the title showed the lost run's blocks, bars, effects, the
    // retry hint and the old score under it.
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), items({{2, 6}}), bars({1}), blocks({{1, 1}, {2, 1}, {3, 2}})});
    GameManager* gm = GameManager::getInstance();
    ASSERT_TRUE(startRun());
    for (int i = 0; i < 240 && gm->playField()->stats.blocksBroken == 0; ++i) node->update(DT);
    ASSERT_GT(node->getView()->getEffects()->playing(), 0u);
    gm->changeScene(SCENE_GAME_OVER);  // lost, and no overlay: the retry hint comes up
    for (int i = 0; i < 60; ++i) node->update(DT);
    ASSERT_GT(drawnBelow(node), 20u);

    gm->changeScene(SCENE_TITLE);
    ASSERT_EQ(gm->playField(), nullptr);
    node->update(DT);
    EXPECT_EQ(drawnBelow(node), 0u);
    EXPECT_EQ(node->getView()->spritesShown(), 0u);
    EXPECT_EQ(node->getView()->labelsShown(), 0u);

    // The next run draws again.
    ASSERT_TRUE(startRun());
    node->update(DT);
    EXPECT_GT(node->getView()->spritesShown(), 10u);
}

TEST_F(playFieldViewTest, ANewRunGivesBackTheSpritesOfTheLastRunsLongSnakes) {
    GameManager* gm = GameManager::getInstance();
    ASSERT_TRUE(startRun());
    playFieldView* view = node->getView();
    gm->playField()->snakes.front()->eatFood(80);
    for (int i = 0; i < 30; ++i) node->update(DT);
    const size_t longRun = view->getChildrenCount();
    EXPECT_GE(view->spritesShown(), 80u);

    // The next run has two short snakes: the view keeps only what it shows (and its effects).
    ASSERT_TRUE(startRun());
    node->update(DT);
    EXPECT_LT(view->getChildrenCount(), longRun - 60);
    size_t pooled = 0;  // all but the effects layer and the bars
    for (engine::Node* child : view->getChildren())
        pooled += child != view->getEffects() && !dynamic_cast<engine::Scale9Sprite*>(child);
    EXPECT_EQ(pooled, view->spritesShown() + view->labelsShown());
}

TEST_F(playFieldViewTest, TimedItemsShowTheirRingsFillingInTheirColours) {
    GameManager* gm = GameManager::getInstance();
    ASSERT_TRUE(startRun());
    gm->playField()->getTimerPanel()->addItemTimer(1);  // magnet
    gm->playField()->getTimerPanel()->addItemTimer(5);  // booster
    for (int i = 0; i < 60; ++i) node->update(DT);
    std::vector<engine::ProgressTimer*> rings;
    for (engine::Node* child : node->getView()->getChildren())
        if (auto* ring = dynamic_cast<engine::ProgressTimer*>(child); ring && ring->isVisible())
            rings.push_back(ring);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0]->getSprite()->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(rings[1]->getSprite()->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_FLOAT_EQ(rings[1]->getPosition().x - rings[0]->getPosition().x, 73.0f);
    for (const engine::ProgressTimer* ring : rings) {
        EXPECT_GT(ring->getPercentage(), 0.0f);
        EXPECT_LT(ring->getPercentage(), 100.0f);
    }
}

TEST_F(playFieldViewTest, ANewPlayersFirstRunShowsTheSwipeHintUntilTheFirstSwipe) {
    GameManager* gm = GameManager::getInstance();
    gm->setShowHelp2(false);
    ASSERT_TRUE(startRun());
    const auto hintParts = [&] {
        int parts = 0;
        for (engine::Node* child : node->getView()->getChildren()) {
            if (!child->isVisible()) continue;
            const engine::Vec2 off = child->getPosition() - gm->playField()->tutorialPosition;
            if (std::abs(off.y) <= 16.0f && std::abs(off.x) <= 50.5f &&
                !dynamic_cast<uiFontLabel*>(child))
                ++parts;  // the arrow, the hand and the text
        }
        return parts;
    };
    node->update(DT);
    EXPECT_EQ(hintParts(), 3);
    gm->playField()->tutorialShown = false;  // what the first swipe does
    node->update(DT);
    EXPECT_EQ(hintParts(), 0);
}

TEST(spBlockBump, ShrinksOnContactAndIsWholeAgainWithinTwoFrames) {
    spBlock block;
    const struct {
        float bump;
        unsigned long long frames;
        float scale;
    } cases[] = {
        {1.0f, 0, 1.0f}, {0.9f, 0, 0.9f},     {0.9f, 1, 0.9f + 0.1f * (1.0f / 60.0f) / 0.02f},
        {0.9f, 2, 1.0f}, {0.9f, ~0ull, 1.0f},
    };
    for (const auto& c : cases) {
        block.bumpScale = c.bump;
        EXPECT_FLOAT_EQ(block.bumpScaleAfter(c.frames), c.scale) << c.frames;
    }
}

TEST_F(playFieldViewTest, StretchingBodiesAndTailPictures) {
    GameManager* gm = GameManager::getInstance();
    const struct {
        int skin;
        bool stretched;
        bool tail;
    } cases[] = {{12, true, false}, {24, true, false}, {44, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        *skinManager::getInstance() = skinManager();
        skinManager::getInstance()->curSkinNo = c.skin;
        ASSERT_TRUE(startRun());
        for (int i = 0; i < 60; ++i) node->update(DT);
        const spSnake* snake = gm->playField()->snakes.front();
        size_t bottomAnchored = 0;
        size_t faintTails = 0;
        size_t hiddenParts = 0;
        const engine::Vec2 last =
            snake->position + snake->bodies[static_cast<size_t>(snake->bodyCnt - 1)].position;
        for (engine::Node* child : node->getView()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->isVisible()) continue;
            if (sprite->getAnchorPoint() == engine::Vec2(0.5f, 0.0f)) {
                ++bottomAnchored;
                // Reaches the part before it: one gap long.
                const float reach = sprite->getScaleY() * sprite->getContentSize().height;
                EXPECT_NEAR(reach, skinManager::getInstance()->getDefaultGap(c.skin), 1.0f)
                    << c.skin;
            }
            if (sprite->getPosition().fuzzyEquals(last, 0.01f)) {
                faintTails += sprite->getOpacity() == 100;
                hiddenParts += sprite->getOpacity() == 0;
            }
        }
        // Every part but the head of both snakes stretches.
        EXPECT_EQ(bottomAnchored, c.stretched ? 2u * static_cast<size_t>(snake->bodyCnt - 1) : 0u)
            << c.skin;
        EXPECT_EQ(faintTails, c.tail ? 1u : 0u) << c.skin;
        EXPECT_EQ(hiddenParts, c.tail ? 1u : 0u) << c.skin;
    }
}

}  // namespace

namespace {

// Where `node` comes in the parent's drawing order.
size_t drawIndex(engine::Node* parent, const engine::Node* node) {
    parent->sortAllChildren();
    const auto& children = parent->getChildren();
    return static_cast<size_t>(std::find(children.begin(), children.end(), node) -
                               children.begin());
}

}  // namespace

TEST_F(playFieldViewTest, TheHeadIsDrawnOverTheBlockItPushes) {
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), emptyLine(), emptyLine(), blocks({{1, 40}, {2, 40}, {3, 40}})});
    ASSERT_TRUE(startRun());
    gameLayer* field = GameManager::getInstance()->playField();
    spBlockLine* wall = spBlockLine::getBlockLine(3);
    for (int i = 0; i < 240 && field->stats.headsLost == 0; ++i) node->update(DT);
    ASSERT_GT(field->stats.headsLost, 0u);
    for (int i = 0; i < 6; ++i) node->update(DT);
    playFieldView* view = node->getView();
    int checked = 0;
    for (spSnake* snake : field->snakes) {
        const spBlock* block = wall->getBlockInstance(snake->curCol);
        ASSERT_NE(block, nullptr);
        engine::Sprite* head = nullptr;
        engine::Sprite* blockSprite = nullptr;
        for (engine::Node* child : view->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->isVisible()) continue;
            if (sprite->getPosition().fuzzyEquals(snake->position, 0.01f)) head = sprite;
            if (sprite->getPosition().fuzzyEquals(block->getWorldPosition(), 0.01f) &&
                sprite->getColor() == block->getColor())
                blockSprite = sprite;
        }
        ASSERT_NE(head, nullptr);
        ASSERT_NE(blockSprite, nullptr);
        EXPECT_GT(drawIndex(view, head), drawIndex(view, blockSprite));
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}
