#include "host/desktop/DesktopHost.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/scene/Node.h"
#include "host/desktop/demos/InputDemo.h"

namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, so suites running side by side never share one.
        std::string pattern = (fs::temp_directory_path() / "zandoriks_host_XXXXXX").string();
        // mkdtemp writes the real name over the X characters in place, so it needs the mutable
        // buffer, and dir is taken from pattern only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Runs without a data folder use the writable path: keep them out of the player's own.
        fs::create_directories(dir / "home");
        engine::FileUtils::getInstance()->setWritablePath((dir / "home").string());
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::resetRandomSource();
    }
    std::string writeInput(const std::string& text) {
        const fs::path path = dir / "input.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the host reads it. A second call in the same test would overwrite the file.
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path dir;
};

TEST_F(DesktopHostTest, ScriptedTouchesTravelTheWholeInputPathToTheScene) {
    HostOptions options;
    options.demo = "input";
    options.noRender = true;
    options.frames = 40;
    options.inputFile = writeInput(
        "5 touch-began 100 200\n6 touch-moved 150 250\n"
        "7 touch-ended 150 250\n20 touch-began 500 900\n");
    int began = 0, ended = 0;
    engine::Vec2 markerAt;
    DesktopHost host(options);
    host.setFrameObserver([&](uint64_t frame) {
        auto* scene = dynamic_cast<InputDemo*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(scene, nullptr);
        began = scene->getTouchesBegan();
        ended = scene->getTouchesEnded();
        if (frame == 19) markerAt = scene->getMarker()->getPosition();
    });
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.getFramesRun(), 40u);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 1);
    // The marker followed the drag to its last point, in design units.
    EXPECT_NEAR(markerAt.x, 150.f, 0.05f);
    EXPECT_NEAR(markerAt.y, 250.f, 0.05f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(DesktopHostTest, ANewPlayersDefaultDataFolderIsMadeBeforeAnythingIsKeptThere) {
    // No data folder given and the default one not there yet: a first start on a new machine.
    const fs::path fresh = dir / "fresh" / "zandoriks";
    // Replaces the folder made in SetUp with one whose parent is missing too, so both levels have
    // to be created.
    engine::FileUtils::getInstance()->setWritablePath(fresh.string());
    HostOptions options;
    options.noRender = true;
    options.frames = 30;
    DesktopHost host(options);
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.getFramesRun(), 30u);
    EXPECT_TRUE(fs::is_directory(fresh));
    // The database file shows that the folder was there in time for the services to store
    // something in it.
    EXPECT_TRUE(fs::exists(fresh / "services.db"));
}

TEST_F(DesktopHostTest, BackKeyEndsTheRunAndDataDirBecomesWritable) {
    HostOptions options;
    options.demo = "input";
    // Only an upper limit: the Back key at frame 12 ends the run long before it, still with exit
    // code 0.
    options.frames = 1000;
    options.seed = 7;
    options.dataDir = (dir / "data" / "nested").string();
    options.inputFile = writeInput("12 key-back\n");
    DesktopHost host(options);
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(host.getFramesRun(), 12u);
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    // The host adds the closing slash to the folder it was given.
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), options.dataDir + "/");
    // The seeded source is in place: the same seed gives the same draws.
    const uint32_t first = engine::systemRandom();
    // Installing seed 7 again restarts its sequence, so this first draw can be compared with the
    // one taken after the run.
    engine::installSeededRandom(7);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(engine::systemRandom(), first);  // no draws were made by the demo run
}

TEST_F(DesktopHostTest, HeadlessDemosDrawAndWriteTheirScreenshots) {
    for (const char* demo : {"sprites", "text", "particles", "clipping"}) {
        SCOPED_TRACE(demo);
        HostOptions options;
        options.headless = true;
        options.width = 180;
        options.height = 320;
        options.frames = 12;
        options.demo = demo;
        const std::string shot = (dir / (std::string(demo) + ".png")).string();
        options.screenshots.push_back({10, shot});
        DesktopHost host(options);
        const int status = host.run();
        EXPECT_EQ(host.getFramesRun(), 12u);
        if (!fs::exists(shot)) {
            GTEST_SKIP() << "no EGL context here: the run fell back to drawing nothing";
        }
        ASSERT_EQ(status, 0);
        engine::Image img;
        ASSERT_TRUE(img.initWithFile(shot));
        EXPECT_EQ(img.getWidth(), 180u);
        // Something other than one flat colour was drawn.
        const uint32_t corner = img.getPixel(0, 0);
        bool varied = false;
        for (uint32_t y = 0; y < img.getHeight() && !varied; y += 4) {
            for (uint32_t x = 0; x < img.getWidth() && !varied; x += 4)
                varied = img.getPixel(x, y) != corner;
        }
        EXPECT_TRUE(varied);
    }
}

TEST_F(DesktopHostTest, AScreenshotHasTheFramesSizeLetterboxIncluded) {
    // 1080 x 1920 lays out 640 x 1137.8 units, whose viewport rounds to 1079 pixels; a 3:4
    // frame has bars left and right.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(w);
        HostOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        options.frames = 3;
        options.demo = "sprites";
        const std::string shot = (dir / ("size" + std::to_string(w) + ".png")).string();
        options.screenshots.push_back({2, shot});
        DesktopHost host(options);
        const int status = host.run();
        if (!fs::exists(shot)) GTEST_SKIP() << "no EGL context here";
        ASSERT_EQ(status, 0);
        engine::Image img;
        ASSERT_TRUE(img.initWithFile(shot));
        EXPECT_EQ(img.getWidth(), static_cast<uint32_t>(w));
        EXPECT_EQ(img.getHeight(), static_cast<uint32_t>(h));
    }
}

// Regression: a picture or state that could not be written was logged, and the run still
// exited 0 as if the script had got what it asked for.
TEST_F(DesktopHostTest, AnOutputThatCannotBeWrittenEndsTheRunNonZero) {
    const std::string missingFolder = (dir / "missing" / "out").string();
    struct Case {
        const char* name;
        bool noRender;
        HostOptions::Screenshot shot;
        HostOptions::StateAt state;
    };
    const Case cases[] = {
        {"screenshot without a renderer", true, {3, (dir / "none.png").string()}, {}},
        {"screenshot into a missing folder", false, {3, missingFolder + ".png"}, {}},
        {"state into a missing folder", true, {}, {3, missingFolder + ".json"}},
        {"state onto a folder", true, {}, {3, dir.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options;
        options.demo = "sprites";
        options.noRender = c.noRender;
        options.headless = !c.noRender;
        options.frames = 5;
        if (!c.shot.file.empty()) options.screenshots.push_back(c.shot);
        if (!c.state.file.empty()) options.stateAt.push_back(c.state);
        DesktopHost host(options);
        EXPECT_EQ(host.run(), 1);
        EXPECT_EQ(host.getFramesRun(), 5u);  // the run itself went on
        if (!c.shot.file.empty()) {
            EXPECT_FALSE(fs::exists(c.shot.file));
        }
    }
}

TEST_F(DesktopHostTest, BadInputFileStopsBeforeRunning) {
    HostOptions options;
    options.frames = 10;
    // The first line is valid and the second has a word where a coordinate belongs, so one bad
    // line is enough to refuse the whole file.
    options.inputFile = writeInput("1 touch-began 1 2\n2 touch-began one 2\n");
    DesktopHost host(options);
    EXPECT_EQ(host.run(), 2);
    // The script is checked before the first frame, so not even the valid event at frame 1 is
    // played.
    EXPECT_EQ(host.getFramesRun(), 0u);
}

}  // namespace
