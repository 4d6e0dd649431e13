/*
 * A width and height pair with component-wise arithmetic, usable in constant expressions.
 */
#pragma once

namespace engine {

// A width and height in design units.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    // There is no check on the divisor, so s must not be zero.
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Nothing is clamped: subtracting a larger size leaves negative extents.
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const = default;

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.f, 0.f};

}  // namespace engine
