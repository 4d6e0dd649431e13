#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// One vertex as the renderer uploads it: world position in design units, colour, texture
// coordinate (origin top-left of the texture).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

static_assert(sizeof(Vertex) == 20, "the vertex layout is uploaded as is");

}  // namespace engine
