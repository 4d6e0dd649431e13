#pragma once

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

// Pictures the demos fall back on when the generated resources are not there.
struct DemoAssets {
    // A soft round dot (white, alpha falling off to the rim).
    static engine::Texture2D* dot(int size);
    // A rounded box with a darker border, for 9-slice use.
    static engine::Texture2D* panel(int size, engine::Color4B fill, engine::Color4B border);
};
