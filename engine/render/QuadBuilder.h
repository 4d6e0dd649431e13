#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Quad.h"
#include "engine/render/TexCorners.h"

namespace engine {

// A quad covering `local` (node space) mapped to world space by `transform`.
[[nodiscard]] inline Quad buildQuad(const AffineTransform& transform, const Rect& local,
                                    const TexCorners& tex, Color4B color) {
    const float x0 = local.getMinX(), x1 = local.getMaxX();
    const float y0 = local.getMinY(), y1 = local.getMaxY();
    Quad q;
    q.bl = {transform.apply({x0, y0}), color, tex.bl};
    q.br = {transform.apply({x1, y0}), color, tex.br};
    q.tl = {transform.apply({x0, y1}), color, tex.tl};
    q.tr = {transform.apply({x1, y1}), color, tex.tr};
    return q;
}

// The whole texture, upright.
inline constexpr TexCorners kFullTexture{{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};

}  // namespace engine
