/*
 * Checks that progress saved into a folder comes back when the folder is opened again, and that a
 * finished run saves without being told to. The managers are singletons whose values outlive a
 * test, so SetUp puts them back to a known start each time. A restart is imitated by overwriting
 * the values in memory and calling openProgressRecord once more, so what returns must have come
 * from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "_common/InstallationKey.h"
#include "_common/privateInfo.h"
#include "engine/base/Random.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/TempFolder.h"

namespace {

class ProgressRecord : public ::testing::Test {
protected:
    void SetUp() override {
        InstallationKey::getInstance()->setStore(&installation);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        gm = GameManager::getInstance();
        gm->closePlayField();
        gm->changeScene(SCENE_NONE);
        gm->setWinSize({640, 1136});
        gm->setShowHelp2(true);
        gm->setHighScore(0);
        gm->setJewelCnt(0);
        gm->setLang({});
        gm->setSavedLang("auto");
        blockMaker::getInstance()->setScriptedLines({});
    }
    void TearDown() override {
        gm->closePlayField();
        gm->changeScene(SCENE_NONE);
        gm->closeProgressRecord();
        // The store is a member of the fixture, so the singleton has to let go of it before the
        // fixture is destroyed.
        InstallationKey::getInstance()->setStore(nullptr);
        engine::resetRandomSource();
    }
    std::string folder() const { return dir.file("config/"); }

    MemoryIdStore installation;
    testsupport::TempFolder dir;
    GameManager* gm = nullptr;
};

TEST_F(ProgressRecord, SavedValuesComeBackAtTheNextStartOfTheSameInstallation) {
    std::filesystem::create_directories(folder());
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    gm->setHighScore(1234);
    gm->setJewelCnt(77);
    itemManager::getInstance()->upgradeLevel(itemManager::START_LENGTH);
    skinManager::getInstance()->curSkinNo = 5;
    gm->setLang("ko");
    gm->saveAllData();
    ASSERT_TRUE(std::filesystem::exists(folder() + privateInfo::kFileName));

    // Wiping memory first makes the checks meaningful: without it, 1234 and 77 would still be
    // there even if nothing were read.
    gm->setHighScore(0);
    gm->setJewelCnt(0);
    *itemManager::getInstance() = itemManager();
    *skinManager::getInstance() = skinManager();
    gm->setLang({});
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    EXPECT_EQ(gm->highScore(), 1234);
    EXPECT_EQ(gm->jewelCnt(), 77);
    EXPECT_EQ(static_cast<int>(itemManager::getInstance()->items[0].level), 2);
    EXPECT_EQ(static_cast<int>(skinManager::getInstance()->curSkinNo), 5);
    EXPECT_EQ(gm->savedLang(), "ko");
    // A save before start-up applies the loaded language keeps it.
    gm->saveAllData();
    gm->setSavedLang("auto");
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    EXPECT_EQ(gm->savedLang(), "ko");
    gm->setLang({});

    // Another installation cannot read the file: everything keeps its initial value.
    MemoryIdStore other;
    InstallationKey::getInstance()->setStore(&other);
    // The values loaded earlier are still in memory, so they are cleared to let the zeros below
    // show that nothing was read.
    gm->setHighScore(0);
    gm->setJewelCnt(0);
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    EXPECT_EQ(gm->highScore(), 0);
    EXPECT_EQ(gm->jewelCnt(), 0);
}

TEST_F(ProgressRecord, TheEndOfARunSavesItsScoreAndJewels) {
    // Opening is expected to succeed even though this test creates the folder only further down.
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    EXPECT_FALSE(gm->openProgressRecord(""));  // no folder: nothing opened, nothing saved
    gm->saveAllData();
    EXPECT_FALSE(std::filesystem::exists(folder() + privateInfo::kFileName));

    std::filesystem::create_directories(folder());
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    gm->gameStart();
    gameLayer* field = gm->playField();
    ASSERT_NE(field, nullptr);
    field->score = 321;
    gm->setJewelCnt(4);
    // With every snake dead, a single update is enough to end the run and reach the game-over
    // scene.
    for (spSnake* s : field->snakes) s->kill();
    field->update(1.0f / 60.0f);
    ASSERT_EQ(gm->curScene(), SCENE_GAME_OVER);
    EXPECT_EQ(gm->highScore(), 321);

    // There was no saveAllData call after the folder was opened for this run, so the 321 and 4
    // read back were written by the game itself.
    gm->setHighScore(0);
    gm->setJewelCnt(0);
    ASSERT_TRUE(gm->openProgressRecord(folder()));
    EXPECT_EQ(gm->highScore(), 321);
    EXPECT_EQ(gm->jewelCnt(), 4);
}

}  // namespace
