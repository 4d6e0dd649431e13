/*
 * Colour values and the blends between them, usable at compile time.
 */
#pragma once

#include <cstdint>

namespace assetgen::art {

// A colour with channels 0..1, for Cairo.
struct Rgb {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
};

// Reads 0xRRGGBB and ignores higher bits: 0xff8000 gives 1, about 0.502 and 0.
constexpr Rgb hex(uint32_t value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
constexpr Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kInk = hex(0x2a2a33);  // outlines and dark details

}  // namespace assetgen::art
