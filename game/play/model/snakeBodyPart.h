#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

// One segment of a snake's body as the view draws it: in the snake's coordinates.
struct snakeBodyPart {
    engine::Vec2 position;
    float rotation = 0.0f;
    bool visible = false;
    uint64_t bornFrame = 0;  // director frame of its making; blinking skins run from it
};
