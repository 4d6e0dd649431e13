/*
 * Checks parseBlockLines with one valid document, read back cell by cell, and with many that must
 * fail. The failing tests hold the parser to one contract: it returns false, gives a reason in
 * error and leaves the output empty. A caller therefore gets a whole result or nothing.
 */
#include <gtest/gtest.h>

#include "game/play/bots/parseBlockLines.h"

namespace {

TEST(parseBlockLines, ReadsBarsAndCells) {
    std::vector<SBLOCKLINE> lines;
    std::string error;
    ASSERT_TRUE(parseBlockLines(
        R"([{"bars":[false,true,false,true],"cells":[[1,3],[2,0],[0],[0,0],[2,6]]},{}])", lines,
        error))
        << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].bars, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(lines[0].cells[0].kind, 1);
    EXPECT_EQ(lines[0].cells[0].value, 3);
    EXPECT_EQ(lines[0].cells[1].kind, 2);
    EXPECT_EQ(lines[0].cells[1].value, 0);
    EXPECT_EQ(lines[0].cells[2].kind, 0);
    EXPECT_EQ(lines[0].cells[4].value, 6);
    EXPECT_EQ(lines[1].cells[3].kind, 0);  // a line without members is empty
}

TEST(parseBlockLines, RejectsBadDocumentsWithAReason) {
    // Each entry breaks a single rule, so a failure names the check that went missing. The pairs
    // sit next to the limits: block values 0 and 51 fall just outside 1 to 50, and 1,0,0,0 must
    // not pass for booleans.
    const char* bad[] = {
        "",
        "{}",
        R"([{"bars":[true,true]}])",
        R"([{"bars":[1,0,0,0]}])",
        R"([{"cells":[[1,3],[0],[0],[0]]}])",
        R"([{"cells":[[1,0],[0],[0],[0],[0]]}])",  // a block of 0 could never break
        R"([{"cells":[[1,51],[0],[0],[0],[0]]}])",
        R"([{"cells":[[2,8],[0],[0],[0],[0]]}])",
        R"([{"cells":[[3,1],[0],[0],[0],[0]]}])",
        R"([{"cells":[[1,2.5],[0],[0],[0],[0]]}])",
        R"([5])",
    };
    for (const char* json : bad) {
        // Starts with one element, so the emptiness check below proves that the parser cleared the
        // output.
        std::vector<SBLOCKLINE> lines(1);
        std::string error;
        EXPECT_FALSE(parseBlockLines(json, lines, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        EXPECT_TRUE(lines.empty()) << json;
    }
}

// Regression: nesting this deep overflowed the stack of a recursive parser.
TEST(parseBlockLines, DeeplyNestedDocumentsAreRejectedWithoutCrashing) {
    constexpr std::size_t kDepth = 200000;
    const std::string open(kDepth, '[');
    // The nesting is tried unclosed, closed, inside cells and as the fifth cell after four good
    // ones, because each place is reached in a different parsing state.
    const std::string documents[] = {
        open,
        open + std::string(kDepth, ']'),
        R"([{"cells":)" + open,
        R"([{"bars":[false,false,false,false],"cells":[[1,3],[0],[0],[0],)" + open +
            std::string(kDepth, ']') + "]}]",
    };
    for (const std::string& json : documents) {
        std::vector<SBLOCKLINE> lines(1);
        std::string error;
        // The documents run to 200000 characters and more, so only the start goes into the
        // message.
        EXPECT_FALSE(parseBlockLines(json, lines, error)) << json.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(lines.empty());
    }
}

}  // namespace
