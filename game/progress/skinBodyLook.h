#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

// How one segment of a snake looks in a skin and variant: what the sprite builder applies.
struct skinBodyLook {
    std::string frame;
    engine::Vec2 scale{1.0f, 1.0f};
    bool tinted = false;  // whether `color` is applied; untinted segments stay white
    engine::Color3B color = engine::Color3B::WHITE;
    bool anchorBottom = false;  // anchor (0.5, 0): segments that stretch toward the previous one
    bool flipAndFade = false;   // endless flip and fade of blinking bodies
    // A hidden tail picture (child tag 100) that bodyReset shows on the last segment; empty if
    // none.
    std::string tailFrame;
};
