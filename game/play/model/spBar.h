#pragma once

#include "engine/math/Vec2.h"

// A bar on an inner edge of a line's row; it joins the bar of the line below on the same edge.
class spBar {
public:
    int barLineIdx = -1;
    int barEdge = -1;
    engine::Vec2 position;  // bottom centre, in the line
    float height = 128.0f;

    bool init(int lineIndex, int edge);
};
