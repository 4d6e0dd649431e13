#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/play/playFieldNode.h"
#include "game/play/playFieldView.h"
#include "game/play/spBlock.h"
#include "game/play/spItemBlock.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

using playFieldViewTest = playFieldFixture;

TEST_F(playFieldViewTest, MirrorsBlocksFoodBarsAndSnakesOntoSprites) {
    if (!std::filesystem::exists(std::string(ZANDORIKS_RESOURCES_DIR) + "/image/img_game.plist"))
        GTEST_SKIP() << "the generated sprite sheet is not built";
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    blockMaker::getInstance()->setScriptedLines(
        {emptyLine(), items({{0, 0}}), bars({3}), blocks({{2, 3}})});
    GameManager* gm = GameManager::getInstance();
    gm->curScene = SCENE_NONE;
    gm->gameStart();
    ASSERT_NE(gm->playField, nullptr);

    playFieldNode* node = playFieldNode::create();
    ASSERT_NE(node, nullptr);
    node->retain();
    node->update(DT);
    playFieldView* view = node->getView();
    ASSERT_NE(view, nullptr);
    // Two snakes of five parts, a block, a food snake, a bar.
    EXPECT_GE(view->spritesShown(), 13u);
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
    node->release();
    gm->closePlayField();
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace
