#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "_common/FileAccess.h"

namespace fuzz {

// Runs every committed corpus file of one fuzz target through its entry function, so the cases
// the fuzzers found stay covered without clang. A broken rule aborts the run.
inline void replayCorpus(const std::string& name, void (*entry)(const uint8_t*, size_t)) {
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

}  // namespace fuzz
