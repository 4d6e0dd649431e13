#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A new player's whole session as scripted input, checked through the state dumps: intro,
// title, runs ended by walls, the offer and its continue, retry, Back on each screen.
class GameFlowScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.path();
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager* gm = GameManager::getInstance();
        gm->setHighScore(0);
        gm->setShowHelp(false);
        gm->getRunFlags().continueUsed = false;
        gm->setReviewChkCnt(0);
        gm->setReviewComplete(false);
    }
    void TearDown() override {
        // A fresh data folder does not reset what the process still holds: the next test's
        // game over must not be this session's fifth (the review question).
        GameManager* gm = GameManager::getInstance();
        gm->setReviewChkCnt(0);
        gm->setShowHelp(false);
        gm->setHighScore(0);
        blockMaker::getInstance()->setScriptedLines({});
        engine::resetRandomSource();
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    rapidjson::Document at(uint64_t frame) {
        std::ifstream in(dir / ("s" + std::to_string(frame) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        EXPECT_TRUE(doc.IsObject()) << "no state for frame " << frame;
        return doc;
    }
    testsupport::TempFolder folder;
    fs::path dir;
};

TEST_F(GameFlowScript, ANewPlayersSessionGoesThroughEveryScreenAsThePartsSay) {
    // Nine open lines, then walls no snake breaks: every run ends within six seconds.
    std::string walls = "[{},{},{},{},{},{},{},{},{}";
    for (int i = 0; i < 14; ++i) walls += R"(,{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]})";
    walls += "]";
    // Design screen 640 x 1137.8 (a 720 x 1280 window): the continue and retry buttons stand at
    // (320, 499); (320, 760) is open title background, (100, 150) open game over background.
    const std::string script =
        "41 touch-began 320 760\n42 touch-ended 320 760\n"      // first tap: the help
        "60 key-back\n"                                         // closing it starts the run
        "100 key-back\n"                                        // Back during a run
        "370 touch-began 320 499\n371 touch-ended 320 499\n"    // continue
        "570 touch-began 320 499\n571 touch-ended 320 499\n"    // retry
        "830 key-back\n"                                        // Back on the game over
        "860 touch-began 320 760\n861 touch-ended 320 760\n"    // a tap on the title: a run
        "1130 touch-began 100 150\n1131 touch-ended 100 150\n"  // tap: to the title
        "1160 key-back\n"                                       // Back on the title
        "1190 key-back\n";                                      // Back on the question
    HostOptions options;
    options.noRender = true;
    options.seed = 3;
    options.frames = 1200;
    options.dataDir = (dir / "data").string();
    options.linesFile = write("walls.json", walls);
    options.inputFile = write("input.txt", script);
    const std::vector<uint64_t> frames = {24,  40,  50,  61,  101, 286,  318,  350,
                                          372, 540, 572, 832, 865, 1132, 1161, 1191};
    for (uint64_t f : frames)
        options.stateAt.push_back({f, (dir / ("s" + std::to_string(f) + ".json")).string()});
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    ASSERT_EQ(host.getFramesRun(), 1200u);

    auto scene = [&](uint64_t f) { return at(f)["scene"].GetInt(); };
    // The intro, then the title.
    EXPECT_EQ(scene(24), SCENE_NONE);
    ASSERT_EQ(scene(40), SCENE_TITLE);
    EXPECT_STREQ(at(40)["overlay"]["name"].GetString(), "overlayMain");
    EXPECT_TRUE(at(40)["popup"].IsNull());
    // A new player's first tap opens the help; closing it starts the run.
    const rapidjson::Document help = at(50);
    EXPECT_EQ(help["scene"].GetInt(), SCENE_TITLE);
    ASSERT_TRUE(help["popup"].IsString());
    EXPECT_STREQ(help["popup"].GetString(), "helpPopup");
    EXPECT_EQ(scene(61), SCENE_PLAY);
    EXPECT_TRUE(at(61)["popup"].IsNull());
    EXPECT_EQ(at(61)["field"]["snakes"].Size(), 2u);
    EXPECT_EQ(scene(101), SCENE_PLAY);  // Back during a run changes nothing
    EXPECT_TRUE(at(101)["alert"].IsNull());
    // The run ends; the offer counts down and the screen becomes ready.
    const rapidjson::Document over = at(286);
    ASSERT_EQ(over["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_TRUE(over["overlay"]["offer"].GetBool());
    EXPECT_EQ(over["overlay"]["secondsLeft"].GetInt(), 5);
    EXPECT_FALSE(over["overlay"]["ready"].GetBool());
    EXPECT_TRUE(at(318)["overlay"]["ready"].GetBool());
    EXPECT_EQ(at(350)["overlay"]["secondsLeft"].GetInt(), 4);
    // Continue: the same run goes on with two snakes.
    const rapidjson::Document resumed = at(372);
    EXPECT_EQ(resumed["scene"].GetInt(), SCENE_PLAY);
    EXPECT_TRUE(resumed["game"]["continueUsed"].GetBool());
    EXPECT_EQ(resumed["field"]["snakes"].Size(), 2u);
    EXPECT_GT(resumed["field"]["elapsed"].GetDouble(), 0.5);  // not a fresh run
    // The second game over of the run: no offer.
    const rapidjson::Document second = at(540);
    ASSERT_EQ(second["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_FALSE(second["overlay"]["offer"].GetBool());
    // Retry: a new run.
    const rapidjson::Document retried = at(572);
    EXPECT_EQ(retried["scene"].GetInt(), SCENE_PLAY);
    EXPECT_FALSE(retried["game"]["continueUsed"].GetBool());
    EXPECT_LT(retried["field"]["elapsed"].GetDouble(), 0.1);
    // Back on the game over: the title, the field closed.
    EXPECT_EQ(scene(832), SCENE_TITLE);
    EXPECT_TRUE(at(832)["field"].IsNull());
    // The help is shown once: the next tap on the title starts a run.
    EXPECT_EQ(scene(865), SCENE_PLAY);
    // A tap on the ready game over: the title.
    EXPECT_EQ(scene(1132), SCENE_TITLE);
    // Back on the title: the quit question with No and Yes; Back again answers No.
    const rapidjson::Document asked = at(1161);
    ASSERT_TRUE(asked["alert"].IsObject());
    EXPECT_STREQ(asked["alert"]["text"].GetString(), "alarm_msg_exit_game");
    ASSERT_EQ(asked["alert"]["buttons"].Size(), 2u);
    EXPECT_EQ(asked["alert"]["buttons"][0].GetInt(), 2);
    EXPECT_EQ(asked["alert"]["buttons"][1].GetInt(), 1);
    EXPECT_TRUE(at(1191)["alert"].IsNull());
    EXPECT_EQ(scene(1191), SCENE_TITLE);
    // Best score and the first-tap mark were kept.
    EXPECT_TRUE(GameManager::getInstance()->showHelp());
}

}  // namespace
