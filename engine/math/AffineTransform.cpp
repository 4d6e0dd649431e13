/*
 * Computes the upright box that encloses a transformed rectangle.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>

namespace engine {

// All four corners count, as rotation can make any of them extreme: a quarter turn (a=0, b=1,
// c=-1, d=0) maps {0,0,1,1} to {-1,0,1,1}.
Rect AffineTransform::applyRect(const Rect& r) const {
    const Vec2 p0 = apply({r.getMinX(), r.getMinY()});
    const Vec2 p1 = apply({r.getMaxX(), r.getMinY()});
    const Vec2 p2 = apply({r.getMinX(), r.getMaxY()});
    const Vec2 p3 = apply({r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
