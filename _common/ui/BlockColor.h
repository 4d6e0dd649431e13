#pragma once

#include "engine/math/Color.h"

// The colour scale of the numbered blocks, shared by the play field's blocks and the boxes
// that take a block's colour, so neither has to know the other.
struct BlockColor {
    // Cyan at 1 through green and yellow to red at 50 and above; red for 0 and below.
    [[nodiscard]] static engine::Color3B forNumber(int number);
    // A paler tint: each channel moves toward 255, keeping `rate` of its distance from white
    // (0 gives white, 1 the colour itself).
    [[nodiscard]] static engine::Color3B withRate(const engine::Color3B& color, float rate);
};
