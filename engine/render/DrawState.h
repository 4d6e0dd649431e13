#pragma once

#include "engine/render/BlendFunc.h"

namespace engine {

class GLProgram;
class Texture2D;

// What a run of vertices shares; a change of any member ends a batch (one draw call). A null
// texture draws with a white texel, a null program with the standard sprite program.
struct DrawState {
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    GLProgram* program = nullptr;

    constexpr bool operator==(const DrawState& o) const = default;
};

}  // namespace engine
