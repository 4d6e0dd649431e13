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
    // Nine open lines, then walls no snake breaks: every run ends within six seconds.
    std::string walls = "[{},{},{},{},{},{},{},{},{}";
    for (int i = 0; i < 14; ++i) walls += R"(,{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]})";
    walls += "]";
    // Design screen 640 x 1137.8 (a 720 x 1280 window): the continue and retry buttons stand at
    // (320, 499); (320, 760) is open title background, (100, 150) open game over background.
    const std::string script =
        "41 touch-began 320 760\n42 touch-ended 320 760\n"    // first tap on the title
        "100 key-back\n"                                      // Back during a run
        "420 touch-began 320 499\n421 touch-ended 320 499\n"  // continue
        "680 touch-began 320 499\n681 touch-ended 320 499\n"  // retry
        "1010 key-back\n"                                     // Back on the game over
        "1040 touch-began 320 760\n1041 touch-ended 320 760\n"
        "1380 touch-began 100 150\n1381 touch-ended 100 150\n"  // tap: to the title
        "1420 key-back\n"                                       // Back on the title
        "1450 key-back\n";                                      // Back on the question
    HostOptions options;
    options.noRender = true;
    options.seed = 3;
    options.frames = 1460;
    options.dataDir = (dir / "data").string();
    options.linesFile = write("walls.json", walls);
    options.inputFile = write("input.txt", script);
    const std::vector<uint64_t> frames = {24,  40,  60,   101,  140,  170,  200, 422,
                                          600, 682, 1012, 1045, 1382, 1421, 1451};
    for (uint64_t f : frames)
        options.stateAt.push_back({f, (dir / ("s" + std::to_string(f) + ".json")).string()});
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    ASSERT_EQ(host.getFramesRun(), 1460u);

    auto scene = [&](uint64_t f) { return at(f)["scene"].GetInt(); };
    // The intro, then the title.
    EXPECT_EQ(scene(24), SCENE_NONE);
    ASSERT_EQ(scene(40), SCENE_TITLE);
    EXPECT_STREQ(at(40)["overlay"]["name"].GetString(), "overlayMain");
    // The first tap: no help screen in this build, so the run starts and the tap is kept.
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
    EXPECT_TRUE(at(170)["overlay"]["ready"].GetBool());
    EXPECT_EQ(at(200)["overlay"]["secondsLeft"].GetInt(), 4);
    // Continue: the same run goes on with two snakes.
    const rapidjson::Document resumed = at(422);
    EXPECT_EQ(resumed["scene"].GetInt(), SCENE_PLAY);
    EXPECT_TRUE(resumed["game"]["continueUsed"].GetBool());
    EXPECT_EQ(resumed["field"]["snakes"].Size(), 2u);
    EXPECT_GT(resumed["field"]["elapsed"].GetDouble(), 0.5);  // not a fresh run
    // The second game over of the run: no offer.
    const rapidjson::Document second = at(600);
    ASSERT_EQ(second["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_FALSE(second["overlay"]["offer"].GetBool());
    // Retry: a new run.
    const rapidjson::Document retried = at(682);
    EXPECT_EQ(retried["scene"].GetInt(), SCENE_PLAY);
    EXPECT_FALSE(retried["game"]["continueUsed"].GetBool());
    EXPECT_LT(retried["field"]["elapsed"].GetDouble(), 0.1);
    // Back on the game over: the title, the field closed.
    EXPECT_EQ(scene(1012), SCENE_TITLE);
    EXPECT_TRUE(at(1012)["field"].IsNull());
    EXPECT_EQ(scene(1045), SCENE_PLAY);
    // A tap on the ready game over: the title.
    EXPECT_EQ(scene(1382), SCENE_TITLE);
    // Back on the title: the quit question with No and Yes; Back again answers No.
    const rapidjson::Document asked = at(1421);
    ASSERT_TRUE(asked["alert"].IsObject());
    EXPECT_STREQ(asked["alert"]["text"].GetString(), "alarm_msg_exit_game");
    ASSERT_EQ(asked["alert"]["buttons"].Size(), 2u);
    EXPECT_EQ(asked["alert"]["buttons"][0].GetInt(), 2);
    EXPECT_EQ(asked["alert"]["buttons"][1].GetInt(), 1);
    EXPECT_TRUE(at(1451)["alert"].IsNull());
    EXPECT_EQ(scene(1451), SCENE_TITLE);
    // Best score and the first-tap mark were kept.
    EXPECT_TRUE(GameManager::getInstance()->showHelp);
}

}  // namespace
