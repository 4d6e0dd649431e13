/*
 * Two-component vector arithmetic, with the length, product and comparison helpers that geometry
 * code builds on. Operators work per component and return new values, except the compound ones,
 * which change the vector in place.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or displacement in design units (origin bottom-left).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison; use fuzzyEquals for computed values.
    constexpr bool operator==(const Vec2& o) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing distances, and it spares the square root.
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
    [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turning direction: (1,0) cross (0,1) is 1, a counter-clockwise turn with
    // y pointing up, and swapping the two gives -1.
    [[nodiscard]] constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // A zero vector stays zero instead of turning into NaNs.
    [[nodiscard]] Vec2 normalized() const {
        const float len = length();
        // (3,4) has length 5 and becomes (0.6,0.8).
        return len > 0.f ? Vec2{x / len, y / len} : Vec2{};
    }
    // The tolerance holds per axis, not for the distance: with eps 1, (0,0) equals (1,1) although
    // they are about 1.41 apart.
    [[nodiscard]] bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 Vec2::ZERO{0.f, 0.f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
