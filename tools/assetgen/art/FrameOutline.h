#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace assetgen::art {

// What the sheet tells the engine about a frame's coverage, so it fills fewer pixels.
struct FrameOutline {
    // A convex polygon (frame pixels from its top-left, in order round it) enclosing every pixel
    // that is not fully transparent, with a pixel of margin for filtering, starting at the point
    // the engine's fan of triangles is cheapest from; empty when the whole quad is cheaper to
    // fill (fewer pixels, but more triangles, cost too).
    std::vector<std::pair<double, double>> points;
    bool opaque = false;  // every pixel of the frame has full alpha
};

// `alphaAt(x, y)` gives the straight alpha of a pixel of a width x height frame.
FrameOutline outlineOf(int width, int height, const std::function<int(int, int)>& alphaAt);

// Twice the signed area of a polygon (positive when its points run clockwise in y-down pixels).
double doubledArea(const std::vector<std::pair<double, double>>& points);

}  // namespace assetgen::art
