#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen::art {

// One named picture of the game's sprite sheet: its pixel size and how to draw it into a
// transparent canvas of that size (origin top-left).
struct FrameDrawing {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*)> draw;
};

using FrameList = std::vector<FrameDrawing>;

}  // namespace assetgen::art
