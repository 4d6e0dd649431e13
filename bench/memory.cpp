// Memory of a whole headless session at 1080x1920 (the host playing by itself: runs, game
// overs, the title in between), measured from outside on the real program. Reports the peak
// resident size and what it was made of at that moment: the graphics driver's own code (the
// software rasterizer and its compiler, which a phone's GPU driver does not bring), the other
// shared libraries, and the process's private memory (the game, its textures as the driver
// keeps them, the frame buffers).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kTargetMB = 110.0;

struct Breakdown {
    double driverMB = 0, librariesMB = 0, privateMB = 0;
    [[nodiscard]] double total() const { return driverMB + librariesMB + privateMB; }
};

// Resident memory of `pid` by kind of mapping, from its smaps.
Breakdown breakdownOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    Breakdown b;
    std::string line, mapping;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields, mapping);
            mapping.erase(0, mapping.find_first_not_of(' '));
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const double mb = std::stod(line.substr(4)) / 1024.0;
        if (mapping.find("libLLVM") != std::string::npos ||
            mapping.find("/dri/") != std::string::npos) {
            b.driverMB += mb;
        } else if (!mapping.empty() && mapping[0] == '/') {
            b.librariesMB += mb;
        } else {
            b.privateMB += mb;
        }
    }
    return b;
}

double residentMB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void BM_HeadlessSessionMemory(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zk-bench-memory-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const std::string frames = std::to_string(state.range(0));
        const std::string dataArg = data.string();
        const pid_t child = ::fork();
        if (child == 0) {
            if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
            ::execl(ZANDORIKS_HOST, ZANDORIKS_HOST, "--headless", "--size", "1080x1920", "--seed",
                    "5", "--autoplay", "--frames", frames.c_str(), "--data-dir", dataArg.c_str(),
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        if (child < 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        // Sample while it runs; keep the make-up of the largest sample.
        double highest = 0.0;
        Breakdown atHighest;
        int status = 0;
        rusage usage{};
        while (::wait4(child, &status, WNOHANG, &usage) == 0) {
            const double now = residentMB(child);
            if (now > highest) {
                highest = now;
                atHighest = breakdownOf(child);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not finish cleanly");
            return;
        }
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["peak_MB"] = peak;
        state.counters["target_MB"] = kTargetMB;
        state.counters["driver_code_MB"] = atHighest.driverMB;
        state.counters["libraries_MB"] = atHighest.librariesMB;
        state.counters["private_MB"] = atHighest.privateMB;
        state.counters["peak_without_driver_MB"] = peak - atHighest.driverMB;
        std::printf(
            "session of %s frames: peak %.1f MB (target %.0f); at the largest sample "
            "%.1f MB = driver code %.1f + other libraries %.1f + private %.1f\n",
            frames.c_str(), peak, kTargetMB, atHighest.total(), atHighest.driverMB,
            atHighest.librariesMB, atHighest.privateMB);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessSessionMemory)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
