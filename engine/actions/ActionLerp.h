#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Interpolation that lands exactly on `to` at t = 1, so finished actions leave clean values.
inline float lerpExact(float from, float to, float t) {
    return t == 1.f ? to : from + (to - from) * t;
}

inline Vec2 lerpExact(const Vec2& from, const Vec2& to, float t) {
    return {lerpExact(from.x, to.x, t), lerpExact(from.y, to.y, t)};
}

}  // namespace engine
