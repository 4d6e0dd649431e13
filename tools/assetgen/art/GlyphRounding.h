#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::art {

// A glyph's coverage (0..255, rows top to bottom) and where it sits.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pen to the left edge, in pixels
    int top = 0;   // baseline to the top edge, in pixels (up)
    std::vector<uint8_t> coverage;
};

// Makes a glyph rendered at `supersample` times its size heavy and round: every stroke grows by
// `grow` pixels on each side and every outer corner gets a radius of `radius` pixels (sizes at
// the final scale), then the result is scaled down by `supersample` with antialiasing.
GlyphBitmap roundAndShrink(const GlyphBitmap& big, int supersample, double grow, double radius);

}  // namespace assetgen::art
