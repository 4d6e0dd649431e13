/*
 * Runs the asset generator as a separate process, one family at a time, into a temporary
 * directory. It then walks whatever was written and compares each file with the one at the same
 * relative path under the resources folder. The walk goes from output to resources, so the count
 * at the end is what notices files that were not written.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Running the sound, music and text generators again must give the same bytes: no clock, no
// unseeded randomness, no dependence on thread timing.
TEST(GeneratedAudioAndText, RegenerateByteForByte) {
    const fs::path generator = ZANDORIKS_ASSETGEN;
    const fs::path source = ZANDORIKS_ASSETGEN_DATA_DIR;
    ASSERT_TRUE(fs::exists(generator)) << generator;
    const fs::path resources = ZANDORIKS_RESOURCES_DIR;
    const fs::path out = fs::temp_directory_path() / ("assetgen_repro_" + std::to_string(getpid()));
    // A directory left over from an earlier process with the same id would add stale files to the
    // walk and the count.
    fs::remove_all(out);

    for (const char* family : {"sound_effects", "music", "text_tables"}) {
        const std::string command = "\"" + generator.string() + "\" --out \"" + out.string() +
                                    "\" --data \"" + source.string() + "\" --only " + family +
                                    " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << family;
    }
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        ASSERT_TRUE(fs::exists(resources / relative));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary files in full.
        EXPECT_TRUE(readAll(entry.path()) == readAll(resources / relative))
            << "differs from the build's copy";
        ++compared;
    }
    EXPECT_GE(compared, 16u + 4u + 2u);
    fs::remove_all(out);
}

}  // namespace
