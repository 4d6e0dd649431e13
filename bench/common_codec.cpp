// The save codec and the localization load: writing a 4 KB record file (with and without the
// flush to storage), reading it back, the AES pass in cycles per byte next to the crypto
// library's own figure, and loading both CSV tables for one language.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "_common/AESCodec.h"
#include "_common/DeviceCodec.h"
#include "_common/InstallationKey.h"
#include "_common/LocalizeManager.h"
#include "_common/RecordFile.h"
#include "_common/RijndaelKeySchedule.h"
#include "_common/rijndael.h"
#include "engine/io/FileUtils.h"

namespace {

// Builds a valid record just under the wanted size. The loop stops once fewer than 41 bytes are
// left, which leaves room for the last entry and the closing brackets: for 4096 the text ends up
// between 4059 and 4074 bytes long.
std::string recordJson(size_t size) {
    std::string json =
        "{\"D\":{\"BestScore\":123456,\"JewelCnt\":4200,\"lang\":\"auto\",\"skin\":[";
    for (int i = 0; json.size() + 40 < size; ++i) {
        json += (i ? ",{\"skinJl\":" : "{\"skinJl\":") + std::to_string(i * 37) + "}";
    }
    json += "]}}";
    return json;
}

std::string benchFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zandoriks_bench";
    std::filesystem::create_directories(folder);
    return folder.string();
}

void BM_WriteRecordFile4K(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const std::string json = recordJson(4096);
    const std::string path = benchFolder() + "/privateinfo.dat";
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeRecordFile(path, json, sync));
    }
    // Counts the bytes of the JSON text, not of the encrypted file, so the throughput compares
    // directly with the read benchmark.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
    state.SetLabel(sync ? "encrypt+write+flush+rename" : "encrypt+write+rename");
}
BENCHMARK(BM_WriteRecordFile4K)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadRecordFile4K(benchmark::State& state) {
    const std::string json = recordJson(4096);
    const std::string path = benchFolder() + "/readback.dat";
    // Written once, outside the timed loop and without the flush, since only the reading is
    // measured.
    writeRecordFile(path, json, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRecordFile(path));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ReadRecordFile4K)->Unit(benchmark::kMicrosecond);

// The clock rate as the benchmark library reports it. Every cycles-per-byte figure here, openssl's
// included, is derived from this one value, so the figures stay comparable with each other even if
// the processor runs at another speed.
double cyclesPerSecond() {
    return benchmark::CPUInfo::Get().cycles_per_second;
}

// The bare AES pass (key schedule set up once) over 16 KB, like `openssl speed`'s largest
// default block.
void BM_AesPass(benchmark::State& state) {
    // Must be a multiple of 16: the division into blocks below drops a remainder.
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<unsigned char> buffer(bytes, 0x5a);
    unsigned char key[32] = {1, 2, 3};
    RijndaelKeySchedule keys;
    rijndaelSetupEncrypt(keys, key, 256);
    for (auto _ : state) {
        // Encrypts in place, so each pass works on the output of the one before. ClobberMemory
        // makes the compiler treat the buffer as read, which keeps the writes from being dropped.
        rijndaelEncryptBlocks(keys, buffer.data(), buffer.data(), bytes / 16);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // The flags make the library compute time / (iterations * value), and with value = bytes /
    // clock rate that is cycles per byte. Example: 16384 bytes in 5 microseconds at 3 GHz are
    // 15000 cycles, or about 0.92 cycles per byte.
    state.counters["cycles_per_byte"] = benchmark::Counter(
        static_cast<double>(bytes) / cyclesPerSecond(),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AesPass)->Arg(16)->Arg(16384);

// The whole codec pass: key setup, padding, AES and hex text.
void BM_AesEncryptText(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(AESEncrypt(text, "wrmqTK1700000000.123456.00042"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Same formula as in BM_AesPass, counted over the plain text; the gap between the two figures
    // is what key setup, padding and hex text add.
    state.counters["cycles_per_byte"] = benchmark::Counter(
        static_cast<double>(text.size()) / cyclesPerSecond(),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// At 32 bytes the fixed cost of a call dominates, at 4096 the cost per byte.
BENCHMARK(BM_AesEncryptText)->Arg(32)->Arg(4096);

// A setting read: decrypting a key and a value and the identifier lookup, about three passes.
void BM_SettingRead(benchmark::State& state) {
    // Fetched once before the loop, so the cost of obtaining the identifier here is not part of
    // the timing.
    const std::string pass = InstallationKey::getInstance()->getInstalledEncID();
    const std::string key = AESEncrypt("bgm_on", pass);
    const std::string value = AESEncrypt("1", pass);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AESEncrypt("bgm_on", pass) == key);
        benchmark::DoNotOptimize(AESDecrypt(value, pass));
        benchmark::DoNotOptimize(AESDecryptWithDevice(value));
    }
}
BENCHMARK(BM_SettingRead)->Unit(benchmark::kMicrosecond);

void BM_LoadCsvTablesOneLanguage(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({ZANDORIKS_RESOURCES_DIR});
    const bool present =
        !engine::FileUtils::getInstance()->fullPathForFilename("csv/Common.csv").empty();
    // Without the generated tables the loop would time failed loads, so the benchmark reports an
    // error instead of a figure.
    if (!present) {
        state.SkipWithError("generated resources missing (build zandoriks_assets first)");
        return;
    }
    LocalizeManager manager;
    manager.addCsvFileName("csv/Common.csv");
    manager.setSelectLanguage(LANGUAGE_KOREAN);
    for (auto _ : state) {
        manager.resetLocalizedString();  // key-value file plus both CSV tables
        benchmark::DoNotOptimize(manager.getString("BTN_TEXT_OK"));
    }
    state.SetLabel("Korean");
}
BENCHMARK(BM_LoadCsvTablesOneLanguage)->Unit(benchmark::kMillisecond);

// `openssl speed -evp aes-256-ecb` on 16 KB blocks, in cycles per byte with the same clock.
void printOpensslFigure() {
    // Error output is dropped. If openssl is not installed the shell still starts, no line
    // matches, and the "no figure" message below is printed.
    FILE* pipe = ::popen("openssl speed -evp aes-256-ecb -bytes 16384 -seconds 1 2>/dev/null", "r");
    if (pipe == nullptr) return;
    char line[512];
    double kilobytesPerSecond = 0;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char name[64];
        double value = 0;
        // Checking the name matters because a heading such as "type 16384 bytes" also scans as a
        // word and a number. The width 63 leaves room for the terminating zero in name.
        if (std::sscanf(line, "%63s %lfk", name, &value) == 2 &&
            std::string(name) == "AES-256-ECB") {
            kilobytesPerSecond = value;
        }
    }
    ::pclose(pipe);
    if (kilobytesPerSecond <= 0) {
        std::printf("openssl speed -evp aes-256-ecb: no figure\n");
        return;
    }
    // openssl's "k" means 1000 bytes, not 1024. A figure of 5000000k is 5000 MB/s, which at 3 GHz
    // makes 0.6 cycles per byte.
    const double bytesPerSecond = kilobytesPerSecond * 1000.0;
    std::printf(
        "openssl speed -evp aes-256-ecb (16384-byte blocks): %.0f MB/s = %.3f cycles/byte "
        "at %.0f MHz\n",
        bytesPerSecond / 1e6, cyclesPerSecond() / bytesPerSecond, cyclesPerSecond() / 1e6);
}

}  // namespace

// Written out instead of BENCHMARK_MAIN so that openssl's figure follows the results. It runs
// after the last benchmark, so its load cannot disturb the timings, and it is printed whichever
// benchmarks were selected.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printOpensslFigure();
    return 0;
}
