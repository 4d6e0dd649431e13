#pragma once

#include <cstddef>

#include "engine/render/BlendFunc.h"
#include "engine/render/UniformValues.h"

namespace engine {

class GLProgram;
class Texture2D;

// One draw call as the null renderer saw it: the batch's state (its uniform values copied)
// and its size.
struct RecordedDraw {
    Texture2D* texture = nullptr;  // not retained
    BlendFunc blend;
    GLProgram* program = nullptr;  // not retained
    UniformValues uniforms;
    bool nearest = false;  // sampled texel for texel
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

}  // namespace engine
