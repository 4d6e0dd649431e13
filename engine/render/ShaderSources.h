#pragma once

namespace engine {

// The engine's standard programs. Every program shares the vertex stage: positions arrive in
// design units and u_MVPMatrix maps them to the current target.
struct ShaderSources {
    static const char* const positionTextureColorVert;
    // v x texture colour: sprites, labels, particles, colour layers (on a white texel).
    static const char* const positionTextureColorFrag;
    // As above, discarding fragments whose alpha is not above u_alphaValue: clipping stencils.
    static const char* const positionTextureColorAlphaTestFrag;
    // v alone: what the first gives on the white texel, without sampling it (colour fills).
    static const char* const positionColorFrag;
};

}  // namespace engine
