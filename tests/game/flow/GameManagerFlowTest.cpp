/*
 * Drives the process-wide GameManager through a whole run and through its progress record. The
 * fixture puts the shared managers and the random source into a known state before each case,
 * since they outlive a test. The first case follows one play field from the start through game
 * over and continue to a restart and the title; the second sends a jewel count out as JSON and
 * reads a changed one back in.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "_common/ProgressSection.h"
#include "engine/base/Random.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

namespace {

class GameManagerFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes the random draws repeatable; TearDown puts the source back for
        // later tests.
        engine::installSeededRandom(8);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        gm = GameManager::getInstance();
        gm->closePlayField();
        gm->changeScene(SCENE_NONE);
        gm->setWinSize({640, 1136});
        gm->setShowHelp2(true);
        blockMaker::getInstance()->setScriptedLines({});
    }
    void TearDown() override {
        gm->closePlayField();
        gm->changeScene(SCENE_NONE);
        engine::resetRandomSource();
    }
    GameManager* gm = nullptr;
};

TEST_F(GameManagerFlow, RunOverContinueAndBackToTheTitle) {
    gm->gameStart();
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    gameLayer* field = gm->playField();
    ASSERT_NE(field, nullptr);
    gm->changeScene(SCENE_PLAY);  // the current screen again: nothing is rebuilt
    EXPECT_EQ(gm->playField(), field);

    // The last snake goes: the frame loop ends the run, the field pauses behind it.
    for (spSnake* s : field->snakes) s->kill();
    field->update(1.0f / 60.0f);
    EXPECT_EQ(gm->curScene(), SCENE_GAME_OVER);
    EXPECT_TRUE(field->paused);

    gm->gameContinue();
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    EXPECT_EQ(gm->playField(), field);  // the same run goes on
    EXPECT_FALSE(field->paused);
    EXPECT_TRUE(gm->getRunFlags().continueUsed);
    // Every snake was killed above, yet continuing leaves two in the field.
    EXPECT_EQ(field->snakes.size(), 2u);

    gm->gameRestart();
    EXPECT_NE(gm->playField(), nullptr);
    EXPECT_FALSE(gm->getRunFlags().continueUsed);  // a fresh run clears the run flags
    // Zero frames shows that the counters started over, which the check against null cannot tell.
    EXPECT_EQ(gm->playField()->stats.frames, 0u);

    gm->changeScene(SCENE_TITLE);
    EXPECT_EQ(gm->playField(), nullptr);
    EXPECT_EQ(gameLayer::_this, nullptr);
}

TEST_F(GameManagerFlow, TheProgressRecordWritesAndReadsThroughTheGameManager) {
    // Installed first, so that the write and the read below go through the game manager's values.
    gm->installProgressSection();
    gm->setJewelCnt(42);
    rapidjson::StringBuffer buffer;
    RecordJsonWriter writer(buffer);
    progressSection().write(writer);
    rapidjson::Document d;
    d.Parse(buffer.GetString());
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["JewelCnt"].GetUint64(), 42u);
    EXPECT_EQ(d["skin"].Size(), 51u);

    // Changing 42 to 7 in the parsed document proves that the read takes its value from there and
    // not from what the manager still holds.
    d["JewelCnt"].SetUint64(7);
    progressSection().read(d);
    EXPECT_EQ(gm->jewelCnt(), 7);
}

}  // namespace
