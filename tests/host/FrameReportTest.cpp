// --frame-report: one line a frame with what the host measured and drew.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "game/flow/TSceneType.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/FrameReport.h"

namespace {

namespace fs = std::filesystem;

// Runs the real host in a small headless window and reads back the report file it leaves in a
// temporary folder.
class FrameReportRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "zandoriks_frames_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::FileUtils::getInstance()->setWritablePath((dir / "data").string());
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The random source is shared by the whole process, so a seeded one must not reach the
        // next test.
        engine::resetRandomSource();
    }
    HostOptions runOptions() const {
        HostOptions o;
        o.headless = true;
        o.width = 90;
        o.height = 160;
        o.seed = 7;
        o.startRun = true;
        o.frames = 30;
        o.dataDir = (dir / "data").string();
        o.frameReportFile = (dir / "frames.txt").string();
        return o;
    }
    fs::path dir;
};

TEST_F(FrameReportRun, EveryFrameGetsALineWithItsTimesPixelsCallsAndScene) {
    DesktopHost host(runOptions());
    ASSERT_EQ(host.run(), 0);
    std::ifstream in(dir / "frames.txt");
    std::string header;
    std::getline(in, header);
    // getline drops the line break that HEADER includes, so it is put back for the comparison.
    EXPECT_EQ(header + "\n", FrameReport::HEADER);
    std::string line;
    uint64_t expected = 1;
    int drawn = 0;
    int lastScene = -1;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        uint64_t frame = 0;
        double wall = -1, cpu = -1, pixels = -1;
        unsigned calls = 0;
        int scene = -1;
        ASSERT_TRUE(fields >> frame >> wall >> cpu >> pixels >> calls >> scene) << line;
        // Frames count from 1 without gaps or repeats, so after 30 lines expected stands at 31,
        // which the check after the loop relies on.
        EXPECT_EQ(frame, expected++);
        EXPECT_GT(wall, 0.0) << line;
        EXPECT_GE(cpu, 0.0) << line;
        // One thread cannot spend more CPU than the time that passed (clock granularity aside).
        EXPECT_LE(cpu, wall + 1.0) << line;
        // A frame counts as drawn from 7200 pixels up, half of 90 x 160, with at least one draw
        // call.
        if (pixels >= 90.0 * 160.0 * 0.5 && calls > 0) ++drawn;
        lastScene = scene;
    }
    EXPECT_EQ(expected, 31u);
    EXPECT_GT(drawn, 20) << "a run's frames cover the screen in some draw calls";
    EXPECT_EQ(lastScene, static_cast<int>(SCENE_PLAY));
}

TEST_F(FrameReportRun, AReportThatCannotBeWrittenStopsBeforeTheFrames) {
    HostOptions o = runOptions();
    fs::create_directories(dir / "frames.txt");  // a folder where the file should go
    DesktopHost host(o);
    // Status 2 with no frames run shows the report file is tried before the loop starts, not at
    // its end.
    EXPECT_EQ(host.run(), 2);
    EXPECT_EQ(host.getFramesRun(), 0u);
}

}  // namespace
