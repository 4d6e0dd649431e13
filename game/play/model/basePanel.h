#pragma once

#include <array>
#include <memory>

#include "engine/math/Vec2.h"

class spBlockLine;

// Six block lines, 128 apart; the play field reuses the panel when it leaves the screen.
class basePanel {
public:
    basePanel();
    basePanel(const basePanel&) = delete;
    basePanel& operator=(const basePanel&) = delete;
    ~basePanel();

    engine::Vec2 position;
    std::array<std::unique_ptr<spBlockLine>, 6> panelLines;  // bottom first

    bool init();
    void makeBlocksAndItem();
    void releaseBlocksAndItem();
};
