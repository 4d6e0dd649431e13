// Frames as the host itself measures them (--frame-report) at 1080x1920 on two cores of the
// software rasterizer (the stand-in for a small phone's GPU): a run of the built-in player, and
// the skins list while a finger scrolls it. Prints each figure beside its goal: pixels filled
// per frame as a multiple of the screen's pixels (1.0 is every visible pixel once), and the
// frame's wall time, mean and 95th percentile.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kScreenPixels = 1080.0 * 1920.0;

struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // script text, empty for none
    int scene;          // frames of this scene count
    uint64_t from;      // and from this frame on
    double fillLimit;
    double meanGoalMs;
    double p95GoalMs;  // 0: no goal
};

struct Figures {
    size_t frames = 0;
    double meanMs = 0, p95Ms = 0, fill = 0, fillMax = 0, drawCalls = 0, cpuMs = 0;
};

// The skins button on the title, then eight upward drags through the list.
std::string skinsScroll() {
    std::ostringstream s;
    s << "60 touch-began 520 223.9\n61 touch-ended 520 223.9\n";
    for (int k = 0; k < 8; ++k) {
        const int b = 130 + k * 40;
        s << b << " touch-began 320 300\n";
        for (int j = 1; j <= 6; ++j) s << b + j << " touch-moved 320 " << 300 + j * 60 << "\n";
        s << b + 7 << " touch-ended 320 660\n";
    }
    return s.str();
}

bool runHost(const Scenario& sc, const fs::path& dir, const fs::path& report) {
    std::vector<std::string> args = {ZANDORIKS_HOST,   "--headless",   "--size",
                                     "1080x1920",      "--data-dir",   (dir / "data").string(),
                                     "--frame-report", report.string()};
    args.insert(args.end(), sc.args.begin(), sc.args.end());
    if (!sc.input.empty()) {
        std::ofstream(dir / "input.txt") << sc.input;
        args.push_back("--input");
        args.push_back((dir / "input.txt").string());
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Two cores for the game and the rasterizer's threads alike.
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(0, &cores);
        CPU_SET(1, &cores);
        ::sched_setaffinity(0, sizeof cores, &cores);
        ::setenv("LP_NUM_THREADS", "2", 1);
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Figures read(const fs::path& report, const Scenario& sc) {
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);  // header
    std::vector<double> walls;
    Figures f;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        uint64_t frame = 0;
        double wall = 0, cpu = 0, pixels = 0;
        unsigned calls = 0;
        int scene = 0;
        if (!(fields >> frame >> wall >> cpu >> pixels >> calls >> scene)) continue;
        if (scene != sc.scene || frame < sc.from) continue;
        walls.push_back(wall);
        f.fill += pixels / kScreenPixels;
        f.fillMax = std::max(f.fillMax, pixels / kScreenPixels);
        f.drawCalls += calls;
        f.cpuMs += cpu;
    }
    f.frames = walls.size();
    if (walls.empty()) return f;
    std::sort(walls.begin(), walls.end());
    for (double w : walls) f.meanMs += w;
    const double n = static_cast<double>(walls.size());
    f.meanMs /= n;
    f.fill /= n;
    f.drawCalls /= n;
    f.cpuMs /= n;
    f.p95Ms = walls[static_cast<size_t>(0.95 * (n - 1))];
    return f;
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        // From frame 600 on: the background's particles take about nine seconds to fill the
        // field after a start straight into a run, and a run begun from the title has them all.
        {"run",
         {"--seed", "7", "--autoplay", "--start-run", "--frames", "1500"},
         "",
         6,
         600,
         1.3,
         8.0,
         12.0},
        {"skins_scroll", {"--seed", "1", "--frames", "460"}, skinsScroll(), 2, 130, 1.6, 12.0, 0.0},
    };
    return all;
}

void BM_HostFrames(benchmark::State& state) {
    const Scenario& sc = scenarios()[static_cast<size_t>(state.range(0))];
    const fs::path dir = fs::temp_directory_path() /
                         ("zk-bench-frame-" + std::to_string(::getpid()) + "-" + sc.name);
    Figures f;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!runHost(sc, dir, dir / "frames.txt")) {
            state.SkipWithError("the game did not finish cleanly");
            break;
        }
        f = read(dir / "frames.txt", sc);
    }
    fs::remove_all(dir);
    if (f.frames == 0) return;
    state.SetLabel(sc.name);
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["fill_x_screen"] = f.fill;
    state.counters["fill_limit"] = sc.fillLimit;
    state.counters["mean_ms"] = f.meanMs;
    state.counters["mean_goal_ms"] = sc.meanGoalMs;
    state.counters["p95_ms"] = f.p95Ms;
    state.counters["main_thread_cpu_ms"] = f.cpuMs;
    state.counters["draw_calls"] = f.drawCalls;
    std::printf(
        "%s: %zu frames; fill %.2f x the screen (max %.2f; limit %.1f); wall %.2f ms mean "
        "(goal %.0f), p95 %.2f ms",
        sc.name, f.frames, f.fill, f.fillMax, sc.fillLimit, f.meanMs, sc.meanGoalMs, f.p95Ms);
    if (sc.p95GoalMs > 0) std::printf(" (goal %.0f)", sc.p95GoalMs);
    std::printf("; main thread %.2f ms; %.1f draw calls\n", f.cpuMs, f.drawCalls);
}
BENCHMARK(BM_HostFrames)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
