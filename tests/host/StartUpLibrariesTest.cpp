// What the program maps before its first line runs is start-up time: libraries a start does
// not need are loaded when first used instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(StartUpLibraries, TheProgramStartsWithoutTheHttpPostgresqlAndSoundMixingLibraries) {
    const fs::path program = fs::path(ZANDORIKS_BINARY_DIR) / "zandoriks";
    if (!fs::exists(program)) GTEST_SKIP() << "the host program is not built";
    // The dynamic loader lists what it would load, as ldd does, and runs nothing.
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 " + program.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listed;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) listed.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << listed;
    ASSERT_NE(listed.find("libSDL2"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("libcurl"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("libpq"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("libSDL2_mixer"), std::string::npos) << listed;
}

}  // namespace
