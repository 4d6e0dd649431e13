#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

class spritePool;
class spSnake;

// How a blinking body segment looks `seconds` after it was made: it flips its x scale every
// 0.2 s and fades 255 -> 100 in 0.3 s, back to 255 in 0.4 s, holds 0.1 s, for ever.
struct bodyBlink {
    bool flipped = false;
    uint8_t opacity = 255;

    static bodyBlink at(float seconds);
};

// Draws a snake with pooled sprites: the body from the tail up so the head is on top, its
// number label, and the magnet and booster marks. `origin` is where the snake's own
// coordinates start (a food visual sits inside its cell); `nowFrame` is the director's frame
// count, against which blinking segments run.
void drawSnakeSprites(spritePool& pool, const spSnake& snake, const engine::Vec2& origin, int z,
                      int numberZ, uint64_t nowFrame);
