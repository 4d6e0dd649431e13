#pragma once

#include "_common/ui/ShaderEffect.h"

// GLSL ES 1.00 fragment programs of the effects. They pair with the engine's standard sprite
// vertex program (varyings v_fragmentColor and v_texCoord). The strength comes in "arg1";
// effects that measure in texels read "textureSize" (pixels).
struct ShaderEffectSources {
    // The effect's name as the program caches know it ("Grayscale").
    [[nodiscard]] static const char* name(ShaderEffect effect);
    // Never null: NotUse and RoadTrapezoid draw with the plain sprite fragment.
    [[nodiscard]] static const char* fragment(ShaderEffect effect);
    [[nodiscard]] static const char* vertex();

    // The ripples' height-field step and the pass that bends the source by the field.
    static const char* const heightFieldFragment;
    static const char* const rippleVertex;
    static const char* const rippleFragment;
};
