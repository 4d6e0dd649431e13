// Start-up beside its reference, in one run: from process start to the first frame (the
// splash) of the game's host, headless at 1080x1920, against a bare SDL2 + EGL program's first
// frame of the same picture (bench/bare), in pairs on the same cores, each pair's order
// alternating so neither always starts on a cache the other warmed; and from process start to
// the first title frame, with the part the intro's waits took. Medians and ranges, and the
// ratio's median and range over the pairs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kGoalRatio = 1.5;
constexpr int kPairs = 11;

// Milliseconds from the spawn to each mark's monotonic time in the program's log; negative when
// a mark is missing. `waitsMs` gets the intro's waits the host reports with its title.
std::vector<double> timeMarks(std::vector<std::string> args, const fs::path& log,
                              const std::vector<std::string>& marks, double* waitsMs = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const double started =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    pid_t pid = 0;
    std::vector<double> out(marks.size(), -1.0);
    bool ok = false;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (!ok) return out;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    const std::string s = text.str();
    for (size_t i = 0; i < marks.size(); ++i) {
        const size_t at = s.find(marks[i]);
        if (at == std::string::npos) continue;
        double drawnAt = 0.0;
        double waits = 0.0;
        const int got =
            std::sscanf(s.c_str() + at + marks[i].size(),
                        "%lf s (monotonic); the intro's waits took %lf", &drawnAt, &waits);
        if (got >= 1) out[i] = (drawnAt - started) * 1000.0;
        if (got == 2 && waitsMs) *waitsMs = waits;
    }
    return out;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void BM_FirstFrameBesideBareProgram(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("zk-bench-startup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> host = {ZANDORIKS_HOST, "--headless", "--size",
                                           "1080x1920",    "--data-dir", (dir / "data").string(),
                                           "--frames",     "60"};
    const std::vector<std::string> bareProgram = {ZANDORIKS_BARE,
                                                  ZANDORIKS_RESOURCES_DIR "/Default@2x.png"};
    // The first start writes the new player's files; both read their files once untimed.
    timeMarks(host, dir / "log.txt", {});
    timeMarks(bareProgram, dir / "bare.txt", {});
    std::vector<double> bare, first, ratio, title, titleWithoutWaits;
    double waitsMs = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            std::vector<double> b, h;
            const auto runBare = [&] {
                b = timeMarks(bareProgram, dir / "bare.txt", {"bare: first frame drawn at "});
            };
            const auto runHost = [&] {
                h = timeMarks(host, dir / "log.txt",
                              {"host: first frame drawn at ", "first title frame drawn at "},
                              &waitsMs);
            };
            if (i % 2 == 0) {
                runBare();
                runHost();
            } else {
                runHost();
                runBare();
            }
            if (b[0] < 0 || h[0] < 0 || h[1] < 0) {
                state.SkipWithError("a program did not draw its first frame");
                fs::remove_all(dir);
                return;
            }
            bare.push_back(b[0]);
            first.push_back(h[0]);
            ratio.push_back(h[0] / b[0]);
            title.push_back(h[1]);
            titleWithoutWaits.push_back(h[1] - waitsMs);
        }
    }
    fs::remove_all(dir);
    const Spread b = spread(bare), f = spread(first), r = spread(ratio), t = spread(title),
                 tw = spread(titleWithoutWaits);
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int coreCount = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    state.counters["bare_first_frame_ms"] = b.median;
    state.counters["first_frame_ms"] = f.median;
    state.counters["ratio"] = r.median;
    state.counters["goal_ratio"] = kGoalRatio;
    state.counters["title_ms"] = t.median;
    state.counters["title_without_waits_ms"] = tw.median;
    std::printf(
        "%d pairs on %d cores\nfirst frame (splash): %.0f ms (%.0f-%.0f); bare SDL2 + EGL "
        "program: %.0f ms (%.0f-%.0f); ratio %.2f (%.2f-%.2f over the pairs; goal %.1f)\nfirst "
        "title frame: %.0f ms (%.0f-%.0f), %.0f ms (%.0f-%.0f) without the intro's waits of "
        "%.0f ms\n",
        kPairs, coreCount, f.median, f.low, f.high, b.median, b.low, b.high, r.median, r.low,
        r.high, kGoalRatio, t.median, t.low, t.high, tw.median, tw.low, tw.high, waitsMs);
}
BENCHMARK(BM_FirstFrameBesideBareProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
