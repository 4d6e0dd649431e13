/*
 * Steps a number counter tick by tick and checks the values it shows: the size of the first step,
 * a steady direction and an exact end.
 */
#include "_common/ui/NumberCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the shown value after each tick. The bound of kTicks + 5 keeps a counter that never
// stops from hanging the test; the checks on size or last value then fail instead.
std::vector<uint64_t> runCount(uint64_t from, uint64_t to) {
    NumberCount count;
    count.start(from, to);
    std::vector<uint64_t> shown;
    for (int i = 0; i < NumberCount::kTicks + 5 && count.isRunning(); ++i) {
        count.tick();
        shown.push_back(count.shown());
    }
    return shown;
}

TEST(NumberCountTest, CountsUpInEighteenStepsAndEndsExactly) {
    const std::vector<uint64_t> shown = runCount(0, 1500);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 83u);  // 83.33 cut
    // 2 x 83.33 = 166.67 is cut as well, not rounded to 167.
    EXPECT_EQ(shown[1], 166u);
    EXPECT_LE(shown.size(), size_t(NumberCount::kTicks + 1));
    EXPECT_EQ(shown.back(), 1500u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
}

TEST(NumberCountTest, CountsDownAndStopsAtTheTarget) {
    const std::vector<uint64_t> shown = runCount(1000, 100);
    ASSERT_FALSE(shown.empty());
    // 900 over 18 steps is 50 a tick, so the first value is 1000 - 50.
    EXPECT_EQ(shown.front(), 950u);
    EXPECT_EQ(shown.back(), 100u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
}

TEST(NumberCountTest, NoDifferenceIsNoCount) {
    NumberCount count;
    count.start(42, 42);
    EXPECT_FALSE(count.isRunning());
    EXPECT_EQ(count.shown(), 42u);
    EXPECT_FALSE(count.tick());
}

}  // namespace
