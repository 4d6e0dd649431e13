// Memory of whole headless sessions at 1080x1920, measured from outside on the real program: the
// host playing by itself (runs, game overs, the title in between), and a player going through
// every meta screen (upgrades, skins, shop, options, help, the language chooser) in each of the
// ten languages in turn. Reports the peak resident size in MiB and what it was made of at that
// moment: the graphics driver's own code (the software rasterizer and its compiler, which a
// phone's GPU driver does not bring), the other shared libraries, and the process's private
// memory (the game, its textures as the driver keeps them, the frame buffers); the goal is for
// the peak without the driver's code. Only the software GL's files count as its code: Mesa's
// driver modules (anything in a dri/ folder), libLLVM, libgallium, libEGL_mesa, libglapi, and
// the libraries that only they load here (a --no-render run of the host maps none of them);
// everything the driver allocates (textures, frame buffers, compiled shaders) stays counted.
// A phone reaches the game's services over the network, so the goal's sessions talk to the
// services server in a process of its own; one session with the server embedded, as the
// desktop host plays by default, is printed beside them for reference.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kGoalWithoutDriverMiB = 70.0;

// The software GL's own libraries, by the start of their file names.
constexpr const char* kDriverLibraries[] = {
    // Mesa itself.
    "libLLVM", "libgallium", "libEGL_mesa", "libglapi",
    // What only Mesa and libLLVM load.
    "libz3.", "libxml2.", "libicuuc.", "libicudata.", "libedit.", "libelf", "libdrm_intel.",
    "libdrm_radeon.", "libdrm_amdgpu.", "libdrm_nouveau.", "libsensors.", "libpciaccess.",
    "libxcb-dri2.", "libxcb-dri3.", "libxcb-present.", "libxcb-sync.", "libxcb-xfixes.",
    "libxcb-randr.", "libxshmfence."};

bool isDriverLibrary(const std::string& path) {
    if (path.find("/dri/") != std::string::npos) return true;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* prefix : kDriverLibraries) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

struct Breakdown {
    double driverMB = 0, librariesMB = 0, privateMB = 0;  // MiB
    std::map<std::string, double> driverFiles;            // MiB by file name
    [[nodiscard]] double total() const { return driverMB + librariesMB + privateMB; }
};

// Taps in design units of the 640 x 1137.8 design area at 1080x1920: from the title each meta
// screen and back, then options, help, and the language chooser picking the next language.
std::string everyScreenInEveryLanguage() {
    struct Spot {
        float x, y;
    };
    // The chooser's buttons, in the order the languages are visited (Japanese first, English
    // last, so every language's texts are loaded once).
    const Spot languages[] = {
        {474.1f, 784.6f}, {165.9f, 674.4f}, {474.1f, 674.4f}, {165.9f, 564.1f}, {474.1f, 564.1f},
        {165.9f, 453.9f}, {474.1f, 453.9f}, {165.9f, 343.7f}, {474.1f, 343.7f}, {165.9f, 784.6f}};
    std::string script;
    auto tap = [&](int frame, Spot at) {
        script += std::to_string(frame) + " touch-began " + std::to_string(at.x) + " " +
                  std::to_string(at.y) + "\n" + std::to_string(frame + 1) + " touch-ended " +
                  std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    };
    auto back = [&](int frame) { script += std::to_string(frame) + " key-back\n"; };
    int f = 60;
    for (const Spot& language : languages) {
        tap(f, {320.f, 223.9f});  // upgrades
        back(f + 30);
        tap(f + 50, {520.f, 223.9f});  // skins
        back(f + 90);
        tap(f + 110, {600.f, 1107.8f});  // shop
        back(f + 140);
        tap(f + 160, {50.f, 1087.8f});  // options
        tap(f + 190, {320.f, 502.8f});  // help
        back(f + 220);
        tap(f + 240, {320.f, 652.8f});  // the language chooser
        tap(f + 270, language);
        back(f + 300);
        f += 330;
    }
    return script;
}

struct Session {
    const char* name;
    std::vector<std::string> args;
    bool everyScreen;
    bool embeddedServices;  // the reference: the services server inside the game's process
};

const Session kSessions[] = {
    {"runs", {"--seed", "5", "--autoplay", "--frames", "3000"}, false, false},
    {"every_screen_ten_languages", {"--seed", "5", "--frames", "3420"}, true, false},
    {"every_screen_ten_languages_services_embedded",
     {"--seed", "5", "--frames", "3420"},
     true,
     true},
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
        if (!mapping.empty() && mapping[0] == '/' && isDriverLibrary(mapping)) {
            b.driverMB += mb;
            b.driverFiles[mapping.substr(mapping.find_last_of('/') + 1)] += mb;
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
    const Session& session = kSessions[state.range(0)];
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("zk-bench-memory-" + std::to_string(::getpid()));
    const std::filesystem::path script = data.string() + ".input";
    if (session.everyScreen) std::ofstream(script) << everyScreenInEveryLanguage();
    testsupport::TempFolder servicesFolder;
    std::unique_ptr<testsupport::ServerProcess> services;
    if (!session.embeddedServices) {
        services = std::make_unique<testsupport::ServerProcess>(servicesFolder.file("services.db"),
                                                                ZANDORIKS_SERVICES);
        if (services->port() <= 0) {
            state.SkipWithError("the services server did not start");
            return;
        }
    }
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {ZANDORIKS_HOST, "--headless", "--size",
                                         "1080x1920",    "--data-dir", data.string()};
        args.insert(args.end(), session.args.begin(), session.args.end());
        if (session.everyScreen) {
            args.push_back("--input");
            args.push_back(script.string());
        }
        if (services) {
            args.push_back("--services");
            args.push_back("http://127.0.0.1:" + std::to_string(services->port()));
        }
        const pid_t child = ::fork();
        if (child == 0) {
            if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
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
        const double withoutDriver = peak - atHighest.driverMB;
        state.SetLabel(session.name);
        state.counters["peak_MiB"] = peak;
        state.counters["peak_without_driver_MiB"] = withoutDriver;
        if (!session.embeddedServices)
            state.counters["goal_without_driver_MiB"] = kGoalWithoutDriverMiB;
        state.counters["driver_code_MiB"] = atHighest.driverMB;
        state.counters["libraries_MiB"] = atHighest.librariesMB;
        state.counters["private_MiB"] = atHighest.privateMB;
        std::printf(
            "%s: peak %.1f MiB in all, %.1f MiB without the driver's code (%s %.0f); at the "
            "largest sample %.1f MiB = driver code %.1f + other libraries %.1f + private %.1f\n",
            session.name, peak, withoutDriver,
            session.embeddedServices ? "the goal, for the game alone," : "goal",
            kGoalWithoutDriverMiB, atHighest.total(), atHighest.driverMB, atHighest.librariesMB,
            atHighest.privateMB);
        std::string subtracted;
        for (const auto& [file, mb] : atHighest.driverFiles) {
            char part[160];
            std::snprintf(part, sizeof part, "%s%s %.2f", subtracted.empty() ? "" : ", ",
                          file.c_str(), mb);
            subtracted += part;
        }
        std::printf("  the driver's code subtracted (MiB): %s\n", subtracted.c_str());
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
}
BENCHMARK(BM_HeadlessSessionMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
