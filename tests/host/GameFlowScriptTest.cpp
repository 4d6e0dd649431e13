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

namespace {

namespace fs = std::filesystem;

// A new player's whole session as scripted input, checked through the state dumps: intro,
// title, runs ended by walls, the offer and its continue, retry, Back on each screen.
class GameFlowScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / "zandoriks_flow_script";
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager* gm = GameManager::getInstance();
        gm->highScore = 0;
        gm->showHelp = false;
        gm->continueUsed = false;
    }
    void TearDown() override {
        fs::remove_all(dir);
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
        return doc;
    }
    fs::path dir;
};

TEST_F(GameFlowScript, ANewPlayersSessionGoesThroughEveryScreenAsThePartsSay) {
    // Four open lines, then walls no snake breaks: every run ends within five seconds.
    std::string walls = "[{},{},{},{}";
    for (int i = 0; i < 14; ++i) walls += R"(,{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]})";
    walls += "]";
    // Design screen 640 x 1137.8 (a 720 x 1280 window): the continue and retry buttons stand at
    // (320, 499); (320, 760) is open title background, (100, 150) open game over background.
    const std::string script =
        "41 touch-began 320 760\n42 touch-ended 320 760\n"    // first tap on the title: help
        "42 key-back\n"                                       // Back closes it: the run starts
        "100 key-back\n"                                      // Back during a run
        "230 touch-began 320 499\n231 touch-ended 320 499\n"  // continue
        "450 touch-began 320 499\n451 touch-ended 320 499\n"  // retry
        "600 key-back\n"                                      // Back on the game over
        "630 touch-began 320 760\n631 touch-ended 320 760\n"
        "1060 touch-began 100 150\n1061 touch-ended 100 150\n"  // tap: to the title
        "1100 key-back\n"                                       // Back on the title
        "1130 key-back\n";                                      // Back on the question
    HostOptions options;
    options.noRender = true;
    options.seed = 3;
    options.frames = 1140;
    options.dataDir = (dir / "data").string();
    options.linesFile = write("walls.json", walls);
    options.inputFile = write("input.txt", script);
    const std::vector<uint64_t> frames = {24,  40,  60,  101, 140,  180,  210, 232,
                                          400, 452, 602, 635, 1062, 1101, 1131};
    for (uint64_t f : frames)
        options.stateAt.push_back({f, (dir / ("s" + std::to_string(f) + ".json")).string()});
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    ASSERT_EQ(host.getFramesRun(), 1140u);

    auto scene = [&](uint64_t f) { return at(f)["scene"].GetInt(); };
    // The intro, then the title.
    EXPECT_EQ(scene(24), SCENE_NONE);
    ASSERT_EQ(scene(40), SCENE_TITLE);
    EXPECT_STREQ(at(40)["overlay"]["name"].GetString(), "overlayMain");
    // The first tap opened the help; Back closed it in the same frame and started the run.
    EXPECT_EQ(scene(60), SCENE_PLAY);
    EXPECT_EQ(at(60)["field"]["snakes"].Size(), 2u);
    EXPECT_EQ(scene(101), SCENE_PLAY);  // Back during a run changes nothing
    EXPECT_TRUE(at(101)["alert"].IsNull());
    // The run ends; the offer counts down and the screen becomes ready.
    const rapidjson::Document over = at(140);
    ASSERT_EQ(over["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_TRUE(over["overlay"]["offer"].GetBool());
    EXPECT_EQ(over["overlay"]["secondsLeft"].GetInt(), 5);
    EXPECT_FALSE(over["overlay"]["ready"].GetBool());
    EXPECT_TRUE(at(180)["overlay"]["ready"].GetBool());
    EXPECT_EQ(at(210)["overlay"]["secondsLeft"].GetInt(), 4);
    // Continue: the same run goes on with two snakes.
    const rapidjson::Document resumed = at(232);
    EXPECT_EQ(resumed["scene"].GetInt(), SCENE_PLAY);
    EXPECT_TRUE(resumed["game"]["continueUsed"].GetBool());
    EXPECT_EQ(resumed["field"]["snakes"].Size(), 2u);
    EXPECT_GT(resumed["field"]["elapsed"].GetDouble(), 1.0);  // not a fresh run
    // The second game over of the run: no offer.
    const rapidjson::Document second = at(400);
    ASSERT_EQ(second["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_FALSE(second["overlay"]["offer"].GetBool());
    // Retry: a new run.
    const rapidjson::Document retried = at(452);
    EXPECT_EQ(retried["scene"].GetInt(), SCENE_PLAY);
    EXPECT_FALSE(retried["game"]["continueUsed"].GetBool());
    EXPECT_LT(retried["field"]["elapsed"].GetDouble(), 0.1);
    // Back on the game over: the title, the field closed.
    EXPECT_EQ(scene(602), SCENE_TITLE);
    EXPECT_TRUE(at(602)["field"].IsNull());
    EXPECT_EQ(scene(635), SCENE_PLAY);
    // A tap on the ready game over: the title.
    EXPECT_EQ(scene(1062), SCENE_TITLE);
    // Back on the title: the quit question with No and Yes; Back again answers No.
    const rapidjson::Document asked = at(1101);
    ASSERT_TRUE(asked["alert"].IsObject());
    EXPECT_STREQ(asked["alert"]["text"].GetString(), "alarm_msg_exit_game");
    ASSERT_EQ(asked["alert"]["buttons"].Size(), 2u);
    EXPECT_EQ(asked["alert"]["buttons"][0].GetInt(), 2);
    EXPECT_EQ(asked["alert"]["buttons"][1].GetInt(), 1);
    EXPECT_TRUE(at(1131)["alert"].IsNull());
    EXPECT_EQ(scene(1131), SCENE_TITLE);
    // Best score and the first-tap mark were kept.
    EXPECT_TRUE(GameManager::getInstance()->showHelp);
}

}  // namespace
