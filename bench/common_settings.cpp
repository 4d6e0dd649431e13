// Reading a setting costs three AES passes (the stored key, then both layers of the value);
// the screens read settings once at start-up, so a read must stay well under a frame's budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "_common/InstallationKey.h"
#include "_common/PemtikUserDefaultManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// Gives a benchmark an empty settings folder for as long as the object lives. The UserDefault
// instance is destroyed after the path changes, so that the next use creates one for the new
// folder, and again before the folder is deleted. The library may call a benchmark function
// several times while it looks for an iteration count; each call then starts afresh.
struct DataFolder {
    DataFolder() {
        path = (std::filesystem::temp_directory_path() / "zk-bench-settings").string();
        std::filesystem::remove_all(path);
        engine::FileUtils::getInstance()->setWritablePath(path);
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);
    }
    ~DataFolder() {
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(path);
    }
    std::string path;
};

void BM_ReadBoolSetting(benchmark::State& state) {
    DataFolder folder;
    // Stored before the loop, so the timed reads find a value instead of falling back to the
    // default.
    PemtikUserDefaultManager::setBoolForKey("sound.eff_normal", true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PemtikUserDefaultManager::getBoolForKey("sound.eff_normal", false));
    }
}
BENCHMARK(BM_ReadBoolSetting)->Unit(benchmark::kMicrosecond);

void BM_ReadTextSetting(benchmark::State& state) {
    DataFolder folder;
    PemtikUserDefaultManager::setStringForKey("gc_dname", "A player's display name");
    for (auto _ : state) {
        benchmark::DoNotOptimize(PemtikUserDefaultManager::getStringForKey("gc_dname", ""));
    }
}
BENCHMARK(BM_ReadTextSetting)->Unit(benchmark::kMicrosecond);

void BM_WriteSettingAndFlush(benchmark::State& state) {
    DataFolder folder;
    int i = 0;
    for (auto _ : state) {
        // The counter gives each iteration a different value, so no flush is asked to save an
        // unchanged setting.
        PemtikUserDefaultManager::setIntegerForKey("counter", ++i);
        PemtikUserDefaultManager::flush();
    }
}
BENCHMARK(BM_WriteSettingAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
