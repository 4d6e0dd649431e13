#pragma once

#include <array>
#include <cstdint>

// What one block line holds: a block, food or an item per column and the bars between columns.
struct SBLOCKLINE {
    enum Kind : int32_t { EMPTY = 0, BLOCK = 1, ITEM = 2 };

    struct Cell {
        int32_t kind = EMPTY;
        int32_t value = 0;  // block: its number; item cell: 0 food, otherwise the item type
    };

    std::array<bool, 4> bars{};  // edge k lies between column k and k + 1
    std::array<Cell, 5> cells{};
};
