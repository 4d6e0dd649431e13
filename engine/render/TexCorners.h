#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Texture coordinates (0..1, v down) at a picture's four corners in its upright orientation.
struct TexCorners {
    Vec2 bl, br, tl, tr;

    // The coordinate at (s, t) across the picture (0..1 each, t up), bilinear between corners;
    // exact for rotated frames too, as their mapping is affine.
    [[nodiscard]] Vec2 at(float s, float t) const {
        const Vec2 bottom = bl + (br - bl) * s;
        const Vec2 top = tl + (tr - tl) * s;
        return bottom + (top - bottom) * t;
    }
};

}  // namespace engine
