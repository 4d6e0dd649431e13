#pragma once

#include "engine/scene/Scene.h"

// The game's particle files (gravity and radius emitters, finite ones that remove themselves)
// with a built-in fountain when the files are not there.
class ParticlesDemo : public engine::Scene {
public:
    static ParticlesDemo* create();
    bool init() override;
};
