#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

// Something the field shows once where it happened. The play field only records it; the view
// turns it into a burst, a picture or a label after the frame.
struct fieldEffect {
    enum Kind { BLOCK_BREAK, HEAD_REMOVED, SNAKE_KILLED, JEWEL, BOMB };

    fieldEffect() = default;
    fieldEffect(Kind what, const engine::Vec2& where) : kind(what), position(where) {}

    Kind kind = BLOCK_BREAK;
    engine::Vec2 position;  // world
    engine::Color4F color;  // HEAD_REMOVED: the snake's colour
    float range = 0.0f;     // BOMB: the blast's reach
    int lineIdx = -1;       // BOMB: the line the picture belongs to
};
