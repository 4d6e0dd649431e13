#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/UniformValues.h"

namespace engine {

class GLProgram;
class Texture2D;

// What a run of vertices shares; a change of any member ends a batch (one draw call). A null
// texture draws with a white texel, a null program with the standard sprite program. The
// uniform values are a node's own, drawn on top of the program's defaults; they are compared
// by value (null is the same as none) and copied when drawn, so the caller may change them
// right after. `nearest` samples the nearest texel whatever the texture's own filtering: the
// renderer sets it for quads whose texels land one to one on pixels, where linear filtering
// gives the very same colours at more cost.
struct DrawState {
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    GLProgram* program = nullptr;
    const UniformValues* uniforms = nullptr;
    bool nearest = false;

    bool operator==(const DrawState& o) const {
        if (texture != o.texture || !(blend == o.blend) || program != o.program ||
            nearest != o.nearest)
            return false;
        if (uniforms == o.uniforms) return true;
        const bool noneHere = !uniforms || uniforms->empty();
        const bool noneThere = !o.uniforms || o.uniforms->empty();
        if (noneHere || noneThere) return noneHere && noneThere;
        return *uniforms == *o.uniforms;
    }
};

}  // namespace engine
