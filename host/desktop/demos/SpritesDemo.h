#pragma once

#include "engine/scene/Scene.h"

// Sprites from the game's sheet (or drawn pictures without it): a grid of frames, flips,
// tints, additive glow, 9-slice panels at two sizes and a frame animation.
class SpritesDemo : public engine::Scene {
public:
    static SpritesDemo* create();
    bool init() override;
};
