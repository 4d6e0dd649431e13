/*
 * Pins the texts that numbers, fixed-size formats and durations turn into, using inputs with one
 * exact answer. Clock readings have none, so those are checked by range, whole seconds and the
 * place of separators.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "_common/StrFormat.h"
#include "_common/TimeUtil.h"

namespace {

TEST(StrFormat, IntegerAndRealTexts) {
    EXPECT_EQ(INT2STR(-42), "-42");
    EXPECT_EQ(INT2STR(4000000000u), "4000000000");
    EXPECT_EQ(INT2STR(LONG_MIN), "-9223372036854775808");
    EXPECT_EQ(INT2STR(-5LL), "-5");
    EXPECT_EQ(INT2STR(18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(INT2STR(2.5), "2");  // "%.0f" rounds half to even
    EXPECT_EQ(INT2STR(3.7), "4");
    // 1e300 has 301 digits before the point, so a short fixed buffer would cut it.
    EXPECT_EQ(INT2STR(1e300).size(), 301u);
}

TEST(StrFormat, FixedBuffersCutLongResults) {
    const std::string hundred(100, 'z');
    // 64 bytes hold 63 characters and the closing zero.
    EXPECT_EQ(FORMAT_STR64("%s", hundred.c_str()), hundred.substr(0, 63));
    const std::string longer(2000, 'y');
    EXPECT_EQ(FORMAT_STR1024("%s", longer.c_str()), longer.substr(0, 1023));
    EXPECT_EQ(FORMAT_STR64("%d/%s", 3, "x"), "3/x");
}

TEST(StrFormat, SecondsToString) {
    EXPECT_EQ(secondsToString(3725, false), "01:02:05");
    EXPECT_EQ(secondsToString(125, false), "02:05");
    // The flag keeps the hours field even when it is zero.
    EXPECT_EQ(secondsToString(125, true), "00:02:05");
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(secondsToString(90061, false), "1day 01:01:01");
    EXPECT_EQ(secondsToString(0, false), "00:00");
    EXPECT_EQ(secondsToString(86400, true), "1day 00:00:00");
}

TEST(TimeUtil, ClockAndDateText) {
    const double tick = getCurrentTick();
    EXPECT_GT(tick, 1.6e9);  // after 2020
    EXPECT_EQ(getCurrentSecs(), static_cast<double>(static_cast<long long>(getCurrentSecs())));
    EXPECT_NEAR(getLocalGmtTime(), tick, 5.0);
    const std::string text = getDateTimeStr(0);
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[4], '/');
    EXPECT_EQ(text[13], ':');
    // Local zones west of Greenwich are still on the previous day at second 0.
    EXPECT_TRUE(text.starts_with("1970/01/01") || text.starts_with("1969/12/31")) << text;
    const double a = monotonicSeconds();
    EXPECT_GE(monotonicSeconds(), a);
}

}  // namespace
