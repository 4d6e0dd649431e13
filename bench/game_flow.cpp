#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The host program sits beside the generated resources.
std::string hostProgram() {
    return (fs::path(ZANDORIKS_RESOURCES_DIR).parent_path() / "zandoriks").string();
}

struct ChildRun {
    bool ok = false;
    double seconds = 0.0;
    long peakKiB = 0;
    std::chrono::steady_clock::time_point started;
    std::string log;  // what the host wrote to standard error
};

// Runs the host with these arguments (output dropped) and reports its wall time and peak
// resident memory.
ChildRun runHost(const std::vector<std::string>& args, const std::string& logFile = "/dev/null") {
    std::vector<std::string> all = {hostProgram()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildRun run;
    run.started = start;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakKiB = usage.ru_maxrss;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (logFile != "/dev/null") {
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        run.log = text.str();
    }
    return run;
}

// From process start to the first drawn frame of the title, headless at 1080 x 1920, without
// the intro's designed waits (0.41 s of game time, which a headless run passes as fast as it
// can draw the frames; the host reports how long those frames took). The host tells the
// steady clock's time of that frame, which this process shares. Median of the repetitions.
void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    const fs::path data =
        fs::temp_directory_path() / ("zandoriks_bench_start_" + std::to_string(getpid()));
    const std::string log =
        (fs::temp_directory_path() / ("zandoriks_bench_start_" + std::to_string(getpid()) + ".log"))
            .string();
    fs::remove_all(data);
    const std::vector<std::string> args = {"--headless",  "--size",   "1080x1920", "--data-dir",
                                           data.string(), "--frames", "30"};
    runHost(args);  // the first start writes the new player's files
    double waitsMs = 0.0;
    for (auto _ : state) {
        const ChildRun run = runHost(args, log);
        const std::string mark = "first title frame drawn at ";
        const std::size_t at = run.log.find(mark);
        if (!run.ok || at == std::string::npos) {
            state.SkipWithError("the host did not reach the title");
            break;
        }
        double drawnAt = 0.0;
        std::sscanf(run.log.c_str() + at + mark.size(),
                    "%lf s (monotonic); the intro's waits took %lf", &drawnAt, &waitsMs);
        const double started =
            std::chrono::duration<double>(run.started.time_since_epoch()).count();
        state.SetIterationTime(drawnAt - started - waitsMs / 1000.0);
    }
    state.counters["intro_waits_ms"] = waitsMs;
    fs::remove_all(data);
    fs::remove(log);
}
BENCHMARK(BM_ProcessStartToFirstTitleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Peak resident memory of a headless session: title, a run, game over, continue, second game
// over, retry, game over, Back to the title.
void BM_SessionPeakResidentMemory(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("zandoriks_bench_session_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string walls = "[{},{},{},{}";
    for (int i = 0; i < 14; ++i) walls += R"(,{"cells":[[1,50],[1,50],[1,50],[1,50],[1,50]]})";
    walls += "]";
    std::ofstream(dir / "walls.json") << walls;
    // The continue and retry buttons of a 1080 x 1920 frame stand at design (320, 499).
    std::ofstream(dir / "input.txt") << "41 touch-began 320 760\n42 touch-ended 320 760\n"
                                        "420 touch-began 320 499\n421 touch-ended 320 499\n"
                                        "680 touch-began 320 499\n681 touch-ended 320 499\n"
                                        "1010 key-back\n";
    long peak = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const ChildRun run =
            runHost({"--headless", "--size", "1080x1920", "--seed", "3", "--data-dir",
                     (dir / "data").string(), "--lines", (dir / "walls.json").string(), "--input",
                     (dir / "input.txt").string(), "--frames", "1100"});
        if (!run.ok) {
            state.SkipWithError("the host did not run");
            break;
        }
        peak = std::max(peak, run.peakKiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_SessionPeakResidentMemory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Opening the game over screen over a paused run (the logic renderer: building, not drawing).
void BM_OpenGameOverOverlay(benchmark::State& state) {
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    GameManager::loadGameSheet();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::View* view = engine::View::create("bench", engine::Size{1080.f, 1920.f});
    GameManager* gm = GameManager::getInstance();
    gm->setScreenSize({1080.f, 1920.f});
    view->setDesignResolutionSize(gm->winSize().width, gm->winSize().height,
                                  engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    gm->setSaveRecord([] {});
    gm->setUploadScore([](unsigned long long) {});
    gm->setShowHelp2(true);
    gm->setReviewComplete(true);  // no review question in the way
    blockMaker::getInstance()->setScriptedLines({});
    engine::Scene* scene = engine::Scene::create();
    mainScene* main =
        engine::createWith<mainScene>([](mainScene* m) { return m->initWith(false); });
    scene->addChild(main);
    director->runWithScene(scene);
    gm->gameStart();
    director->mainLoop();
    for (auto _ : state) {
        gm->getRunFlags().continueUsed = false;
        gm->gameOver();
        benchmark::DoNotOptimize(gm->curOverlay());
        state.PauseTiming();
        gm->changeScene(SCENE_PLAY);  // the overlay goes; the paused run stays
        director->mainLoop();
        state.ResumeTiming();
    }
    gm->closePlayField();
    director->reset();
    engine::AutoreleasePool::getInstance().clear();
    gm->setSaveRecord(nullptr);
    gm->setUploadScore(nullptr);
}
BENCHMARK(BM_OpenGameOverOverlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
