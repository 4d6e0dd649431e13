/*
 * Pins the colour BlockColor gives to a number, at both ends of the scale and at its turning
 * points, and the blend toward white.
 */
#include "_common/ui/BlockColor.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;

TEST(BlockColorTest, ScaleRunsCyanGreenYellowRed) {
    struct Case {
        int number;
        Color3B color;
    };
    // Numbers below 1 give red, and numbers above 50 repeat the colour of 50. The pairs 17/18 and
    // 34/35 straddle the points where another channel starts to move.
    const Case cases[] = {
        {-3, {255, 0, 0}},  {0, {255, 0, 0}},    {1, {0, 255, 255}},  {17, {0, 255, 10}},
        {18, {5, 255, 0}},  {34, {250, 255, 0}}, {35, {255, 245, 0}}, {50, {255, 15, 0}},
        {51, {255, 15, 0}}, {999, {255, 15, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockColor::forNumber(c.number), c.color) << "number " << c.number;
    }
}

TEST(BlockColorTest, RateMovesTowardWhite) {
    EXPECT_EQ(BlockColor::withRate({0, 255, 100}, 0.f), Color3B(255, 255, 255));
    EXPECT_EQ(BlockColor::withRate({0, 255, 100}, 1.f), Color3B(0, 255, 100));
    // 255 - 255 * 0.3 = 178.5, truncated.
    EXPECT_EQ(BlockColor::withRate({0, 255, 255}, 0.3f), Color3B(178, 255, 255));
}

}  // namespace
