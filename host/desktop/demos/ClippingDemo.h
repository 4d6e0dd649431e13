#pragma once

#include "engine/scene/Scene.h"

// Clipping by a picture's shape (alpha threshold) and inverted, radial and bar progress, and a
// render texture showing a copy of part of the scene.
class ClippingDemo : public engine::Scene {
public:
    static ClippingDemo* create();
    bool init() override;
};
