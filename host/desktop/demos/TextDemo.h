#pragma once

#include "engine/scene/Scene.h"

// Labels: the two system faces, scripts from Latin to Korean, wrapping, alignment in boxes,
// shadows and the game's bitmap font.
class TextDemo : public engine::Scene {
public:
    static TextDemo* create();
    bool init() override;
};
