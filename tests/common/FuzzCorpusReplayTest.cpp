#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "_common/FileAccess.h"
#include "tests/fuzz/FuzzEntries.h"

namespace {

// Runs every committed fuzz corpus file through its fuzz target's entry function, so the
// cases the fuzzers found stay covered without clang. A broken rule aborts the run.
void replay(const std::string& name, void (*entry)(const uint8_t*, size_t)) {
    const std::filesystem::path folder =
        std::filesystem::path(ZANDORIKS_FIXTURES_DIR).parent_path() / "fuzz" / "corpus" / name;
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        const std::string bytes = readWholeFile(item.path().string()).value_or(std::string());
        SCOPED_TRACE(item.path().filename().string());
        entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus in " << folder;
}

TEST(FuzzCorpusReplay, HexDecoder) {
    replay("hex_decoder", fuzz::hexDecoder);
}
TEST(FuzzCorpusReplay, CsvReader) {
    replay("csv_reader", fuzz::csvReader);
}
TEST(FuzzCorpusReplay, KeyValues) {
    replay("key_values", fuzz::keyValues);
}

}  // namespace
