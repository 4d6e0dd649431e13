#include "host/desktop/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HostOptions, ParsesEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--no-render", "--frames", "600", "--seed", "4294967295",
                                    "--data-dir", "/tmp/z", "--input", "in.txt"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.noRender);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/z");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_FALSE(o.help);
    ASSERT_TRUE(HostOptions::parse({}, o, error));
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    ASSERT_TRUE(HostOptions::parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_NE(HostOptions::usage().find("--input FILE"), std::string::npos);
}

TEST(HostOptions, BadArgumentsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "positive"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", "-5"}, "'-5'"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--input"}, "--input needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(c.args, o, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
