#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/stateSnapshot.h"
#include "game/play/model/SBLOCKLINE.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

namespace {

class stateSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::installSeededRandom(3);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager* gm = GameManager::getInstance();
        gm->resetScreens();
        gm->changeScene(SCENE_TITLE);
        gm->setWinSize({640, 1136});
        gm->setShowHelp2(true);
        gm->setJewelCnt(3);
    }
    void TearDown() override {
        GameManager::getInstance()->closePlayField();
        blockMaker::getInstance()->setScriptedLines({});
        engine::resetRandomSource();
    }
};

TEST_F(stateSnapshotTest, FieldIsNullOffThePlayField) {
    rapidjson::Document doc;
    doc.Parse(stateSnapshot(12).c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["frame"].GetUint64(), 12u);
    // The scene is written as its number; 1 is the SCENE_TITLE set in SetUp.
    EXPECT_EQ(doc["scene"].GetInt(), 1);
    EXPECT_EQ(doc["game"]["jewelCnt"].GetInt64(), 3);
    EXPECT_FALSE(doc["game"]["boosterOn"].GetBool());
    EXPECT_TRUE(doc["field"].IsNull());
}

TEST_F(stateSnapshotTest, DescribesSnakesLinesCellsAndTimers) {
    SBLOCKLINE first;
    first.cells[0] = {CELL_BLOCK, 3};
    first.cells[1] = {CELL_ITEM, 0};
    first.cells[4] = {CELL_ITEM, 6};
    first.bars[2] = true;
    // The script has to be in place before gameStart, and TearDown clears it because the shared
    // blockMaker would hand it to later tests.
    blockMaker::getInstance()->setScriptedLines({first});
    GameManager::getInstance()->gameStart();
    // Sixty steps of 1/60 add up to one second, give or take rounding, hence the tolerance on
    // elapsed below.
    for (int i = 0; i < 60; ++i) GameManager::getInstance()->playField()->update(1.0f / 60.0f);

    rapidjson::Document doc;
    doc.Parse(stateSnapshot(60).c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["scene"].GetInt(), 6);
    const auto& field = doc["field"];
    ASSERT_TRUE(field.IsObject());
    EXPECT_NEAR(field["elapsed"].GetDouble(), 1.0, 0.01);
    EXPECT_GT(field["speed"].GetDouble(), 300.0);
    ASSERT_EQ(field["snakes"].Size(), 2u);
    EXPECT_EQ(field["snakes"][0]["bodyCnt"].GetInt(), 5);
    EXPECT_EQ(field["lines"].Size(), 18u);
    const auto& line0 = field["lines"][0];
    EXPECT_EQ(line0["lineIdx"].GetInt(), 0);
    EXPECT_TRUE(line0["bars"][2].GetBool());
    EXPECT_FALSE(line0["bars"][0].GetBool());
    // Kinds read 1 for a block, 2 for an item and 0 for an empty cell, matching the script above.
    EXPECT_EQ(line0["cells"][0]["kind"].GetInt(), 1);
    EXPECT_EQ(line0["cells"][0]["value"].GetInt(), 3);
    EXPECT_EQ(line0["cells"][1]["kind"].GetInt(), 2);
    EXPECT_EQ(line0["cells"][1]["value"].GetInt(), 0);
    // The script does not set the amount of food, so only a lower bound can be checked.
    EXPECT_GE(line0["cells"][1]["food"].GetInt(), 1);
    EXPECT_EQ(line0["cells"][2]["kind"].GetInt(), 0);
    EXPECT_EQ(line0["cells"][4]["value"].GetInt(), 6);
    EXPECT_TRUE(field["timers"].IsArray());
}

}  // namespace
