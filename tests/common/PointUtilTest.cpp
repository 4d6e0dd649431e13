/*
 * Checks plane geometry on values that can be worked out by hand: directions between points,
 * crossings of segments and of endless lines, and points at a distance along a line. Parallel
 * lines and equal points have fixed results too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "_common/PointUtil.h"

namespace {

using engine::Vec2;

// getAngle gives radians counterclockwise from the x axis, from 0 up to but not including a full
// turn. getAngle360Node gives degrees clockwise from straight up, that is 90 minus the angle,
// wrapped: for {10, -10}, 90 - 315 = -225 becomes 135. Equal points count as straight up.
TEST(PointUtil, AnglesAndNodeRotation) {
    PointUtil& p = *PointUtil::getInstance();
    struct Case {
        Vec2 to;
        float radians;
        float node;
    } cases[] = {
        {{0, 10}, 3.1415927f / 2, 0.f},       {{10, 0}, 0.f, 90.f},
        {{0, -10}, 3.1415927f * 1.5f, 180.f}, {{-10, 0}, 3.1415927f, 270.f},
        {{0, 0}, 3.1415927f / 2, 0.f},        {{10, -10}, 3.1415927f * 1.75f, 135.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(p.getAngle({0, 0}, c.to), c.radians, 1e-5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(p.getAngle360Node({0, 0}, c.to), c.node, 1e-3f) << c.to.x << "," << c.to.y;
        const float a = p.getAngle({0, 0}, c.to);
        EXPECT_GE(a, 0.f);
        EXPECT_LT(a, 6.2831855f);
    }
}

TEST(PointUtil, SegmentCrossing) {
    PointUtil& p = *PointUtil::getInstance();
    Vec2 out{-1, -1};
    EXPECT_TRUE(p.GetCrossPoint(out, {0, 0}, {10, 0}, {5, -5}, {5, 5}));
    EXPECT_EQ(out, Vec2(5, 0));
    out = {-1, -1};
    EXPECT_FALSE(p.GetCrossPoint(out, {0, 0}, {10, 0}, {0, 1}, {10, 1}));    // parallel
    EXPECT_EQ(out, Vec2(-1, -1));                                            // untouched
    EXPECT_FALSE(p.GetCrossPoint(out, {0, 0}, {10, 0}, {20, -5}, {20, 5}));  // beyond p2
    EXPECT_FALSE(p.GetCrossPoint(out, {0, 0}, {10, 0}, {5, 1}, {5, 5}));     // above
    // Touching at an end point counts.
    EXPECT_TRUE(p.GetCrossPoint(out, {0, 0}, {10, 0}, {10, 0}, {10, 5}));
    EXPECT_EQ(out, Vec2(10, 0));
    EXPECT_TRUE(p.GetCrossPoint(out, {0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_EQ(out, Vec2(5, 5));
}

// Unlike GetCrossPoint, this sets out to (0, 0) when the lines are parallel.
TEST(PointUtil, LineIntersection) {
    PointUtil& p = *PointUtil::getInstance();
    Vec2 out{7, 7};
    EXPECT_FALSE(p.getIntersectionVec2(out, {0, 0}, {1, 1}, {0, 1}, {1, 2}));
    EXPECT_EQ(out, Vec2(0, 0));
    // Lines meet outside both segments.
    EXPECT_TRUE(p.getIntersectionVec2(out, {0, 0}, {1, 0}, {5, 1}, {5, 2}));
    EXPECT_EQ(out, Vec2(5, 0));
}

// The distance counts from the first point towards the second. From (1, 1) to (4, 5) is 5, so 10
// gives 1 + 10 * 3 / 5 = 7 and 1 + 10 * 4 / 5 = 9. A negative distance goes the other way.
TEST(PointUtil, PointOnHypotenuse) {
    PointUtil& p = *PointUtil::getInstance();
    const Vec2 r = p.getVec2PointOnHypotenuse({1, 1}, {4, 5}, 10.f);
    EXPECT_NEAR(r.x, 7.f, 1e-5f);
    EXPECT_NEAR(r.y, 9.f, 1e-5f);
    const Vec2 back = p.getVec2PointOnHypotenuse({0, 0}, {0, 2}, -1.f);
    EXPECT_NEAR(back.y, -1.f, 1e-6f);
    // Equal points used to divide by zero and give NaNs.
    const Vec2 same = p.getVec2PointOnHypotenuse({3, 4}, {3, 4}, 5.f);
    EXPECT_EQ(same, Vec2(3, 4));
}

}  // namespace
