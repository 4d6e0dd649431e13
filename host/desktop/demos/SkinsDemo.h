#pragma once

#include "engine/scene/Scene.h"

// Every skin as the wiggling pair of the skin cells, in a grid with its number, so the body
// pictures, variants, stretching and blinking bodies can be looked at side by side.
class SkinsDemo : public engine::Scene {
public:
    static SkinsDemo* create();
    bool init() override;
};
