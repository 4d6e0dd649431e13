#pragma once

#include "engine/render/Vertex.h"

namespace engine {

// Four corners of a textured quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

}  // namespace engine
