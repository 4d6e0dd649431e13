/*
 * Checks the text scripts that replay touches, the back key and leaving or returning to the app at
 * chosen frames. parse reads one event per line and keeps the events in frame order; takeEventsFor
 * then removes and returns those that are due, so a caller asks with rising frame numbers. One bad
 * line rejects the whole script, with its line number in the message and no events left behind.
 */
#include "host/desktop/InputScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(InputScript, ParsesEventsAndHandsThemOutByFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a swipe\n"
                     "10 touch-began 320 200\n"
                     "\n"
                     "12 touch-moved 400.5 200   # halfway\n"
                     "5 key-back\n"
                     "12 touch-ended 480 -3\n",
                     error))
        << error;
    ASSERT_EQ(script.events().size(), 4u);
    EXPECT_TRUE(script.takeEventsFor(4).empty());
    auto five = script.takeEventsFor(5);
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].kind, InputScript::Kind::KeyBack);
    // Asking for frame 11 returns the event of frame 10, so an event is handed out late rather
    // than lost when its own frame was not asked for. The event of frame 5 is already gone.
    auto ten = script.takeEventsFor(11);
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_EQ(ten[0].kind, InputScript::Kind::TouchBegan);
    EXPECT_EQ(ten[0].x, 320.f);
    auto twelve = script.takeEventsFor(12);
    ASSERT_EQ(twelve.size(), 2u);  // file order kept within a frame
    EXPECT_EQ(twelve[0].kind, InputScript::Kind::TouchMoved);
    EXPECT_EQ(twelve[0].x, 400.5f);
    EXPECT_EQ(twelve[1].kind, InputScript::Kind::TouchEnded);
    EXPECT_EQ(twelve[1].y, -3.f);
    // Comment and blank lines count too: the fourth event stands on the sixth line of the text.
    EXPECT_EQ(twelve[1].line, 6);
}

TEST(InputScript, LeavingAndComingBackAreEventsOfTheirOwn) {
    InputScript script;
    std::string error;
    // Frame 3 comes second in the text but is due first, while the two events of frame 7 keep the
    // order they were written in.
    ASSERT_TRUE(script.parse("7 foreground\n3 background\n7 touch-began 1 2\n", error)) << error;
    auto three = script.takeEventsFor(3);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].kind, InputScript::Kind::Background);
    auto seven = script.takeEventsFor(7);
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_EQ(seven[0].kind, InputScript::Kind::Foreground);
    EXPECT_EQ(seven[1].kind, InputScript::Kind::TouchBegan);
}

// Regression: "1e-45" (too small for a float's normal range) rejected the whole script.
TEST(InputScript, EveryFiniteCoordinateIsAccepted) {
    const float kMax = std::numeric_limits<float>::max();
    // Values outside a float's range are pulled in, not refused: 1e39 is above the maximum of
    // about 3.4e38 and becomes that maximum, and -1e-320 is too small and becomes zero.
    // Hexadecimal is read as well: 0x1p4 is 1 times 2 to the 4th, or 16.
    const std::pair<const char*, float> cases[] = {
        {"1e-45", 1e-45f}, {"-1e-320", -0.0f}, {"1e39", kMax}, {"-1e400", -kMax}, {"0x1p4", 16.f},
        {"+7", 7.f},       {"-0", -0.0f},      {"3.", 3.f},    {".5", 0.5f},      {"1E2", 100.f},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(std::string("1 touch-began ") + text + " 2\n", error)) << error;
        ASSERT_EQ(script.events().size(), 1u);
        EXPECT_FLOAT_EQ(script.events()[0].x, expected);
        // EXPECT_FLOAT_EQ allows a few steps of rounding and infinity is one step above the
        // largest float, so only this check notices an overflow that was not clamped.
        EXPECT_TRUE(std::isfinite(script.events()[0].x));
    }
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The first case has a good line before the bad one, so it also proves that events already
    // read are dropped. nan and inf are spellings C's number parsing accepts, yet they are refused
    // here because a coordinate must be finite.
    const std::vector<Case> cases = {
        {"1 touch-began 1 2\nabc touch-began 1 2\n", "line 2: the frame must be a whole number"},
        {"-1 key-back\n", "line 1: the frame"},
        {"3\n", "line 1: an event name"},
        {"3 touch-tapped 1 2\n", "unknown event 'touch-tapped'"},
        {"\n\n3 touch-began 1\n", "line 3: touch-began needs X and Y"},
        {"3 touch-moved 1 y\n", "X and Y must be numbers"},
        {"3 touch-ended 1 nan\n", "X and Y must be numbers"},
        {"3 touch-ended inf 1\n", "X and Y must be numbers"},
        {"3 touch-ended 1 -infinity\n", "X and Y must be numbers"},
        {"3 touch-ended 1 2x\n", "X and Y must be numbers"},
        {"3 touch-ended 1 0x\n", "X and Y must be numbers"},
        {"3 key-back 1 2\n", "key-back takes no coordinates"},
        {"3 background 1 2\n", "background takes no coordinates"},
        {"3 foreground now\n", "foreground takes no coordinates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_TRUE(script.events().empty());
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/input.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    // Regressions: a folder was read as an empty script; a bad line of 10 MB was echoed whole.
    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(script.load(folder, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // 10 << 20 is 10,485,760 characters; the message may quote only the start of such a line,
    // enough to recognise it.
    EXPECT_FALSE(script.parse("1 touch-began 1 " + std::string(10 << 20, 'y') + "\n", error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("line 1: X and Y must be numbers ('1 touch-began 1 yyy"),
              std::string::npos)
        << error.substr(0, 200);
}

}  // namespace
