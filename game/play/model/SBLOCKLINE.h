#pragma once

#include <array>
#include <cstdint>

#include "game/progress/spItemType.h"

// What one block line holds: a block, food or an item per column and the bars between columns.
struct SBLOCKLINE {
    struct Cell {
        int32_t kind = CELL_EMPTY;  // a spCellKind
        int32_t value = 0;          // block: its number; item cell: 0 food, otherwise the item type
    };

    std::array<bool, 4> bars{};  // edge k lies between column k and k + 1
    std::array<Cell, 5> cells{};
};
