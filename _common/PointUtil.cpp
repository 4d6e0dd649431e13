/*
 * Computes directions, crossings and points along a line from plain coordinates. The methods keep
 * no state, and getAngle360Node builds on getAngle.
 */
#include "_common/PointUtil.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

float PointUtil::getAngle(const engine::Vec2& from, const engine::Vec2& to) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // A vertical direction would divide by zero; equal points land here too and give π/2.
    if (dx == 0.f) return dy >= 0.f ? kPi / 2.f : kPi * 3.f / 2.f;
    float angle = std::atan(dy / dx);
    // atan covers only the right half plane. For (-1,-1) it gives π/4, and adding π gives the true
    // 5π/4.
    if (dx < 0.f) angle += kPi;
    if (angle < 0.f) angle += kTwoPi;
    return angle;
}

float PointUtil::getAngle360Node(const engine::Vec2& from, const engine::Vec2& to) const {
    // Right (0) becomes 450, then 90; up (90) becomes 360, then 0. The sum stays within (90, 450],
    // so one subtraction is enough.
    float degrees = -getAngle(from, to) * 180.f / kPi + 360.f + 90.f;
    if (degrees >= 360.f) degrees -= 360.f;
    return degrees;
}

bool PointUtil::GetCrossPoint(engine::Vec2& out, const engine::Vec2& p1, const engine::Vec2& p2,
                              const engine::Vec2& p3, const engine::Vec2& p4) const {
    const engine::Vec2 r = p2 - p1;
    const engine::Vec2 s = p4 - p3;
    const float h = s.y * r.x - s.x * r.y;
    if (h == 0.f) return false;  // parallel
    const float l = r.x * (p1.y - p3.y) - (p1.x - p3.x) * r.y;
    // u is the position along p3-p4 and t the one along p1-p2, 0 to 1 within the segment. For
    // (0,0)-(4,4) and (0,4)-(4,0) both are 0.5, giving (2,2).
    const float u = l / h;
    if (u > 1.f || u < 0.f) return false;
    const float g = s.x * (p1.y - p3.y) - s.y * (p1.x - p3.x);
    const float t = g / h;
    if (t < 0.f || t > 1.f || (g == 0.f && l == 0.f)) return false;
    out = p1 + r * t;
    return true;
}

bool PointUtil::getIntersectionVec2(engine::Vec2& out, const engine::Vec2& p1,
                                    const engine::Vec2& p2, const engine::Vec2& p3,
                                    const engine::Vec2& p4) const {
    // Each line is written as a*x + b*y = c and the pair solved by Cramer's rule; m is the
    // determinant, zero for parallel lines.
    const float a1 = p2.y - p1.y;
    const float b1 = p1.x - p2.x;
    const float c1 = a1 * p1.x + b1 * p1.y;
    const float a2 = p4.y - p3.y;
    const float b2 = p3.x - p4.x;
    const float c2 = a2 * p3.x + b2 * p3.y;
    const float m = a1 * b2 - a2 * b1;
    if (m == 0.f) {
        out = engine::Vec2::ZERO;
        return false;
    }
    out = engine::Vec2((b2 * c1 - b1 * c2) / m, (a1 * c2 - a2 * c1) / m);
    return true;
}

engine::Vec2 PointUtil::getVec2PointOnHypotenuse(engine::Vec2 from, engine::Vec2 to,
                                                 float distance) const {
    const engine::Vec2 delta = to - from;
    const float length = delta.length();
    // Equal points have no direction; dividing by the zero length would give NaNs.
    if (length == 0.f) return from;
    // Not clamped: from (0,0) toward (3,4), distance 10 passes the target and gives (6,8).
    return from + delta * (distance / length);
}
