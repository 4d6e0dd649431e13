#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "_common/LocalizeManager.h"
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

// Parses one list that holds the gameplay options together, then a table of lists that must be
// refused. A repeated --state-at adds an entry each time and keeps the order given, so frame 600
// stays ahead of frame 7.
TEST(GameplayHostOptions, ParsesTheGameplayOptions) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(HostOptions::parse(
        {"--lines", "l.json", "--start-run", "--autoplay", "--state-at", "600:a.json", "--state-at",
         "7:b.json", "--runs", "5", "--report", "r.json", "--demo", "input"},
        o, error))
        << error;
    EXPECT_EQ(o.linesFile, "l.json");
    EXPECT_TRUE(o.startRun && o.autoplay);
    ASSERT_EQ(o.stateAt.size(), 2u);
    EXPECT_EQ(o.stateAt[0].frame, 600u);
    EXPECT_EQ(o.stateAt[0].file, "a.json");
    EXPECT_EQ(o.stateAt[1].frame, 7u);
    EXPECT_EQ(o.runs, 5);
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.demo, "input");

    // Each row pairs an argument list with a text the error must contain. The rows with --runs and
    // --report show how the options depend on each other: --runs 3 is refused without --autoplay
    // and also without --report, and --report alone is refused without --runs.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } bad[] = {
        {{"--state-at", "600"}, "FRAME:FILE"},
        {{"--state-at", "0:a.json"}, "FRAME:FILE"},
        {{"--state-at", "x:a.json"}, "FRAME:FILE"},
        {{"--state-at", "5:"}, "FRAME:FILE"},
        {{"--runs", "0", "--autoplay", "--report", "r"}, "--runs"},
        {{"--runs", "3", "--report", "r"}, "--autoplay"},
        {{"--runs", "3", "--autoplay"}, "--report"},
        {{"--report", "r"}, "--runs"},
        {{"--lines"}, "--lines needs a value"},
    };
    for (const auto& c : bad) {
        HostOptions out;
        EXPECT_FALSE(HostOptions::parse(c.args, out, error)) << c.mentions;
        // A refusal for the wrong reason would also return false, so the message has to name the
        // option or form at fault.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

class GameplayHost : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so suites running side by side never share one.
        std::string pattern = (fs::temp_directory_path() / "zandoriks_play_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        GameManager::getInstance()->setShowHelp2(true);
        GameManager::getInstance()->resetScreens();
        // What earlier runs of this process counted must not bring up the review question.
        GameManager::getInstance()->setReviewChkCnt(0);
    }
    void TearDown() override {
        fs::remove_all(dir);
        blockMaker::getInstance()->setScriptedLines({});
        engine::resetRandomSource();
    }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    static rapidjson::Document readJson(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        return doc;
    }
    fs::path dir;
};

// Plays the same 120 frames twice with the same seed and lines, once untouched and once with a
// swipe, so a difference in the snake's x can only come from the touches.
TEST_F(GameplayHost, ARunStartsAtOnceWithScriptedLinesAndSwipesThroughTheWindow) {
    // Three empty lines, then a block of 3 in the middle column.
    const std::string lines =
        write("lines.json",
              R"([{},{},{},{"cells":[[0],[0],[1,3],[0],[0]]},{"bars":[true,false,false,false]}])");
    HostOptions options;
    options.startRun = true;
    options.noRender = true;
    options.frames = 120;
    options.seed = 5;
    options.dataDir = (dir / "data").string();
    options.linesFile = lines;
    // The dump at frame 1 catches the lines while their indexes still match the script; the one at
    // frame 120 gives the position to compare with.
    options.stateAt = {{1, (dir / "first.json").string()}, {120, (dir / "last.json").string()}};
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);

    const rapidjson::Document first = readJson(dir / "first.json");
    ASSERT_TRUE(first.IsObject());
    EXPECT_EQ(first["scene"].GetInt(), 6);
    // Three empty entries come first, so the fourth one is index 3. Its middle cell [1,3] must
    // show up as kind 1 with value 3.
    const auto& line3 = first["field"]["lines"][3];
    EXPECT_EQ(line3["cells"][2]["kind"].GetInt(), 1);
    EXPECT_EQ(line3["cells"][2]["value"].GetInt(), 3);
    EXPECT_TRUE(first["field"]["lines"][4]["bars"][0].GetBool());
    const rapidjson::Document last = readJson(dir / "last.json");
    // 120 frames at 60 a second make 2.0 seconds; the tolerance of 0.02 is a little more than one
    // frame.
    EXPECT_NEAR(last["field"]["elapsed"].GetDouble(), 2.0, 0.02);
    const double plainX = last["field"]["snakes"][0]["x"].GetDouble();

    // The same run with a swipe to the left delivered as window touches.
    options.inputFile = write("input.txt",
                              "10 touch-began 400 300\n11 touch-moved 300 300\n"
                              "12 touch-moved 200 300\n13 touch-ended 200 300\n");
    options.stateAt = {{120, (dir / "swiped.json").string()}};
    DesktopHost swiped(options);
    ASSERT_EQ(swiped.run(), 0);
    const rapidjson::Document moved = readJson(dir / "swiped.json");
    // The finger travels 200 units, from 400 to 200. Asking for just over 50 proves the direction
    // without fixing how closely the snake follows.
    EXPECT_LT(moved["field"]["snakes"][0]["x"].GetDouble(), plainX - 50.0);
}

TEST_F(GameplayHost, ProgressSurvivesARestartOfTheHost) {
    // A wall the snakes cannot break: the run ends soon.
    const std::string lines =
        write("wall.json", R"([{},{},{},{},{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]}])");
    GameManager* gm = GameManager::getInstance();
    gm->setHighScore(0);
    gm->setJewelCnt(10);
    itemManager::getInstance()->upgradeLevel(itemManager::BOMB_RANGE);
    skinManager::getInstance()->curSkinNo = 3;
    HostOptions options;
    options.startRun = true;
    options.noRender = true;
    options.autoplay = true;
    options.seed = 7;
    options.frames = 900;
    options.dataDir = (dir / "data").string();
    options.linesFile = lines;
    options.stateAt = {{900, (dir / "ended.json").string()}};
    DesktopHost first(options);
    ASSERT_EQ(first.run(), 0);
    const rapidjson::Document ended = readJson(dir / "ended.json");
    ASSERT_TRUE(ended.IsObject());
    // The run ended (the built-in player may have started the next one since).
    const int64_t best = ended["game"]["highScore"].GetInt64();
    EXPECT_GT(best, 0);
    const int64_t jewels = ended["game"]["jewelCnt"].GetInt64();
    EXPECT_EQ(jewels, 10);
    EXPECT_TRUE(fs::exists(dir / "data" / "document" / "config" / "privateinfo.dat"));

    // Everything the process held is forgotten; the second start reads it back from the folder.
    gm->setHighScore(0);
    gm->setJewelCnt(0);
    *itemManager::getInstance() = itemManager();
    *skinManager::getInstance() = skinManager();
    options.frames = 1;
    options.linesFile.clear();
    options.stateAt = {{1, (dir / "again.json").string()}};
    DesktopHost second(options);
    ASSERT_EQ(second.run(), 0);
    const rapidjson::Document again = readJson(dir / "again.json");
    ASSERT_TRUE(again.IsObject());
    EXPECT_EQ(again["game"]["highScore"].GetInt64(), best);
    EXPECT_EQ(again["game"]["jewelCnt"].GetInt64(), jewels);
    EXPECT_EQ(again["game"]["curSkinNo"].GetInt(), 3);
    EXPECT_EQ(static_cast<int>(itemManager::getInstance()->items[itemManager::BOMB_RANGE].level),
              2);
}

TEST_F(GameplayHost, AChosenLanguageIsPlayedAndKeptForTheNextStart) {
    GameManager* gm = GameManager::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    HostOptions options;
    options.startRun = true;
    options.noRender = true;
    options.frames = 1;
    options.dataDir = (dir / "data").string();
    options.language = "de";
    options.stateAt = {{1, (dir / "de.json").string()}};
    DesktopHost first(options);
    ASSERT_EQ(first.run(), 0);
    EXPECT_STREQ(readJson(dir / "de.json")["game"]["curLangCode"].GetString(), "de");
    EXPECT_STREQ(LocalizeManager::getInstance()->getString("TEXT_SWIPE"), "Wischen zum Lenken");

    // A new process starts from nothing but the folder.
    gm->setLang({});
    gm->setCurLangCode({});
    gm->setSavedLang("auto");
    options.language.clear();
    options.stateAt = {{1, (dir / "again.json").string()}};
    DesktopHost second(options);
    ASSERT_EQ(second.run(), 0);
    EXPECT_STREQ(readJson(dir / "again.json")["game"]["curLangCode"].GetString(), "de");
    gm->selectUserLanguage("auto");
}

// Lets a run be lost, taps the continue button through the input script and checks that the same
// game goes on.
TEST_F(GameplayHost, TheGameOverScreensButtonsTakeTouchesFromTheWindow) {
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    // A wall the snakes cannot break, nine lines up: the run is lost near frame 210 and the
    // offer stands for five seconds after, so frame 320 is well inside it.
    HostOptions options;
    options.startRun = true;
    options.noRender = true;
    options.seed = 1;
    options.frames = 600;
    options.dataDir = (dir / "data").string();
    options.linesFile =
        write("wall.json",
              R"([{},{},{},{},{},{},{},{},{},{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]}])");
    // The continue button stands at the middle of the screen, 70 below its centre (the design
    // screen of a 720 x 1280 window is 640 x 1137.8).
    options.inputFile = write("tap.txt", "320 touch-began 320 499\n321 touch-ended 320 499\n");
    // Frame 319 is the last one before the finger goes down and frame 322 the first one after it
    // is lifted, so the two dumps show the state on both sides of the tap.
    options.stateAt = {{319, (dir / "lost.json").string()}, {322, (dir / "next.json").string()}};
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    const rapidjson::Document lost = readJson(dir / "lost.json");
    ASSERT_TRUE(lost.IsObject());
    EXPECT_EQ(lost["scene"].GetInt(), SCENE_GAME_OVER);
    EXPECT_STREQ(lost["overlay"]["name"].GetString(), "overlayGameOver");
    EXPECT_TRUE(lost["overlay"]["offer"].GetBool());
    const rapidjson::Document next = readJson(dir / "next.json");
    ASSERT_TRUE(next.IsObject());
    EXPECT_EQ(next["scene"].GetInt(), SCENE_PLAY);
    EXPECT_TRUE(next["overlay"].IsNull());
    // The flag shows that the offer was taken up and a fresh run was not started instead.
    EXPECT_TRUE(next["game"]["continueUsed"].GetBool());
    EXPECT_EQ(next["field"]["snakes"].Size(), 2u);
}

// A lines file that cannot be used must end run() with code 2, whether its content is wrong or the
// file is not there.
TEST_F(GameplayHost, BadLinesFileStopsBeforeRunning) {
    HostOptions options;
    options.frames = 10;
    // The line has the right shape, five cells, but gives its kind 1 cell a value of 0.
    options.linesFile = write("bad.json", R"([{"cells":[[1,0],[0],[0],[0],[0]]}])");
    DesktopHost host(options);
    EXPECT_EQ(host.run(), 2);
    // Zero frames show that the file is checked before the game starts and not when its lines are
    // first needed.
    EXPECT_EQ(host.getFramesRun(), 0u);
    options.linesFile = (dir / "missing.json").string();
    DesktopHost missing(options);
    EXPECT_EQ(missing.run(), 2);
}

// Regression: a report that could not be written was found out only after all the runs.
TEST_F(GameplayHost, AnUnwritableReportStopsBeforeTheRuns) {
    HostOptions options;
    options.noRender = true;
    options.autoplay = true;
    options.runs = 3;
    // Two ways a report cannot be written: its folder does not exist, or the path is itself a
    // folder.
    for (const fs::path& report : {dir / "missing" / "report.json", dir}) {
        SCOPED_TRACE(report.string());
        options.reportFile = report.string();
        DesktopHost host(options);
        EXPECT_EQ(host.run(), 2);
        EXPECT_EQ(host.getFramesRun(), 0u);
    }
}

// Regression: the built-in player tapped the title, met a new player's help and stayed there.
TEST_F(GameplayHost, TheBuiltInPlayerGetsPastANewPlayersHelpIntoARun) {
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    GameManager::getInstance()->setShowHelp(false);
    HostOptions options;
    options.noRender = true;
    options.autoplay = true;
    options.seed = 5;
    options.frames = 400;
    options.dataDir = (dir / "data").string();
    options.stateAt = {{400, (dir / "late.json").string()}};
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    const rapidjson::Document late = readJson(dir / "late.json");
    ASSERT_TRUE(late.IsObject());
    EXPECT_TRUE(late["popup"].IsNull());
    EXPECT_TRUE(late["field"].IsObject());
    EXPECT_TRUE(GameManager::getInstance()->showHelp());
}

// Here runs and not frames decides when the host stops: it plays two whole games and then writes
// the report.
TEST_F(GameplayHost, AutoplayBalanceRunsWriteTheReport) {
    HostOptions options;
    options.noRender = true;
    options.autoplay = true;
    options.seed = 11;
    options.runs = 2;
    options.reportFile = (dir / "report.json").string();
    DesktopHost host(options);
    ASSERT_EQ(host.run(), 0);
    const rapidjson::Document report = readJson(dir / "report.json");
    ASSERT_TRUE(report.IsObject());
    EXPECT_EQ(report["runCount"].GetInt(), 2);
    EXPECT_GT(report["framesPerSecond"].GetDouble(), 0.0);
    EXPECT_TRUE(report["distributions"]["playSeconds"].HasMember("p90"));
    // More than 600 frames over two games, ten seconds at 60 a second, rules out runs that ended
    // as soon as they began.
    EXPECT_GT(host.getFramesRun(), 600u);
}

}  // namespace

namespace {

// Returns a file's exact bytes; binary mode keeps line ends as they are, which matters for the
// comparison below. A missing file gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The rules never depend on whether or how the game is drawn: the same seed gives the same
// state dumps without drawing, drawn offscreen, and drawn at two sizes of the same shape (the
// default window is 720 x 1280; 144 x 256 scales by a factor with no exact binary form). Each
// mode runs in a process of its own, from an empty data folder, as a player would start it.
TEST_F(GameplayHost, DrawingOrNotAndTheScreenSizeLeaveARunAsItIs) {
    const fs::path program = fs::path(ZANDORIKS_BINARY_DIR) / "zandoriks";
    if (!fs::exists(program)) GTEST_SKIP() << "the host program is not built";
    constexpr int FRAMES = 10000;
    constexpr int EVERY = 500;
    const struct {
        const char* name;
        const char* args;
    } modes[] = {{"no-render", "--no-render"},
                 {"180x320", "--headless --size 180x320"},
                 {"144x256", "--headless --size 144x256"}};
    // A script with no events: the host then takes each services' answer on the frame an idle
    // machine would, so a loaded machine cannot shift the seeded draws between the modes.
    const fs::path script = dir / "no-events.txt";
    std::ofstream(script) << "# no events\n";
    std::vector<std::vector<std::string>> dumps;
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        const fs::path out = dir / m.name;
        fs::create_directories(out);
        std::string command = program.string() + " " + m.args + " --data-dir " +
                              (out / "data").string() +
                              " --seed 7 --autoplay --start-run --input " + script.string() +
                              " --frames " + std::to_string(FRAMES);
        for (int f = EVERY; f <= FRAMES; f += EVERY)
            command += " --state-at " + std::to_string(f) + ":" +
                       (out / (std::to_string(f) + ".json")).string();
        command += " > " + (out / "log.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> texts;
        for (int f = EVERY; f <= FRAMES; f += EVERY)
            texts.push_back(slurp(out / (std::to_string(f) + ".json")));
        dumps.push_back(std::move(texts));
    }
    // Runs were lost and restarted (the play time starts again), and timed items were taken.
    int restarts = 0;
    int withTimers = 0;
    double lastElapsed = 0.0;
    for (const std::string& text : dumps[0]) {
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        ASSERT_TRUE(doc.IsObject());
        if (!doc["field"].IsObject()) continue;
        const double elapsed = doc["field"]["elapsed"].GetDouble();
        restarts += elapsed < lastElapsed;
        lastElapsed = elapsed;
        withTimers += !doc["field"]["timers"].Empty();
    }
    EXPECT_GT(restarts, 0);
    EXPECT_GT(withTimers, 0);
    for (size_t m = 1; m < dumps.size(); ++m) {
        for (size_t i = 0; i < dumps[0].size(); ++i) {
            ASSERT_TRUE(dumps[m][i] == dumps[0][i])
                << modes[m].name << " differs at frame " << (i + 1) * EVERY;
        }
    }
}
