/*
 * Checks how the desktop host reads its command line. HostOptions::parse fills the options and
 * returns true, or returns false with a message that points at the bad option or value. The help
 * text and the error messages are also held against the game's language table and the demo table,
 * so a language or demo added there has to show up in them too.
 */
#include "host/desktop/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "host/desktop/demos/RenderDemos.h"

namespace {

TEST(HostOptions, ParsesEveryOption) {
    HostOptions o;
    std::string error;
    // 4294967295 is the largest 32-bit unsigned value, so the seed's upper limit is accepted here,
    // and 4294967296 is refused among the bad arguments below.
    ASSERT_TRUE(HostOptions::parse({"--no-render", "--frames", "600", "--seed", "4294967295",
                                    "--data-dir", "/tmp/z", "--input", "in.txt", "--lang", "ko"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.noRender);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/z");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.language, "ko");
    EXPECT_FALSE(o.help);
    // The same object is parsed into again: an empty list has to clear the frames and seed set
    // above, so parse starts from defaults instead of adding to what is there.
    ASSERT_TRUE(HostOptions::parse({}, o, error));
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    ASSERT_TRUE(HostOptions::parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_NE(HostOptions::usage().find("--input FILE"), std::string::npos);
    for (const char* event : {"key-back", "FRAME background", "FRAME foreground"})
        EXPECT_NE(HostOptions::usage().find(event), std::string::npos) << event;
}

TEST(HostOptions, ParsesTheDrawingOptions) {
    HostOptions o;
    std::string error;
    // A repeated --screenshot-at adds an entry in the order given. Its value splits at the colon:
    // "600:dir/b c.png" gives frame 600 and file "dir/b c.png", with the space kept because the
    // arguments arrive already separated.
    ASSERT_TRUE(HostOptions::parse(
        {"--headless", "--size", "1080x1920", "--screenshot-at", "10:a.png", "--screenshot-at",
         "600:dir/b c.png", "--demo", "clipping", "--frame-report", "frames.txt"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 10u);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 600u);
    EXPECT_EQ(o.screenshots[1].file, "dir/b c.png");
    EXPECT_EQ(o.demo, "clipping");
    EXPECT_EQ(o.frameReportFile, "frames.txt");
}

TEST(HostOptions, BadArgumentsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The numeric cases sit on the edges: zero frames, a zero width in 0x100, a height of 99999,
    // and a screenshot at frame 0. Trailing characters as in 12x fail the whole value, and
    // language codes must match in case, so KO is refused although ko is valid.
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
        {{"--size", "1080"}, "WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "'0x100'"},
        {{"--size", "100x99999"}, "'100x99999'"},
        {{"--screenshot-at", "shot.png"}, "FRAME:FILE"},
        {{"--screenshot-at", "0:shot.png"}, "'0:shot.png'"},
        {{"--screenshot-at", "5:"}, "'5:'"},
        {{"--demo", "fireworks"}, "'fireworks'"},
        {{"--lang", "KO"}, "'KO'"},
        {{"--lang", "xx"}, "--lang wants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(c.args, o, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(HostOptions, HelpAndErrorsListTheGamesLanguagesAndTheDemos) {
    const std::string help = HostOptions::usage();
    // The leading space ties the code to the start of a word, so the "en" inside "screenshot" does
    // not count as a match.
    for (const GameManager::Language& l : GameManager::languageTable)
        EXPECT_NE(help.find(std::string(" ") + l.code), std::string::npos) << l.code;
    for (const DemoEntry& demo : demoTable()) {
        EXPECT_NE(help.find(demo.name), std::string::npos) << demo.name;
        HostOptions o;
        std::string error;
        EXPECT_TRUE(HostOptions::parse({"--demo", demo.name}, o, error)) << error;
    }
    // Every line of the help fits the terminal it is read in, except the input examples.
    std::size_t start = 0;
    while (start < help.size()) {
        // The loop relies on the help ending in a newline: otherwise find returns npos, end + 1
        // wraps to 0, and the scan starts over.
        const std::size_t end = help.find('\n', start);
        const std::string line = help.substr(start, end - start);
        EXPECT_LE(line.size(), 90u) << line;
        start = end + 1;
    }
    HostOptions o;
    std::string error;
    EXPECT_FALSE(HostOptions::parse({"--lang", "xx"}, o, error));
    EXPECT_EQ(error, "--lang wants auto, en, ja, ko, es, pt, ru, de, fr, it or zh, not 'xx'");
    EXPECT_FALSE(HostOptions::parse({"--demo", "x"}, o, error));
    EXPECT_NE(error.find("sprites, text"), std::string::npos) << error;
    // Built from the table's last entry, so this check follows along when a demo is appended.
    const std::string last = std::string(" or ") + demoTable().back().name + ", not 'x'";
    EXPECT_NE(error.find(last), std::string::npos) << error;
    ASSERT_TRUE(HostOptions::parse({"-h"}, o, error));
    EXPECT_TRUE(o.help);
}

}  // namespace
