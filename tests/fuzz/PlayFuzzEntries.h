/*
 * Feeds arbitrary bytes to the block-line reader and checks its result, whether it accepts or
 * refuses them. A refusal must carry a message and leave no lines; in accepted lines, each cell's
 * value must fit its kind.
 */
#pragma once

// The bodies of the play field's fuzz targets (see FuzzEntries.h for the shape).

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/bots/parseBlockLines.h"
#include "game/play/model/spBlock.h"
#include "game/progress/spItemType.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

// The "--lines" block-line reader.
inline void blockLines(const uint8_t* data, size_t size) {
    // Starts with one line in the list, so the check after a refusal shows that the reader cleared
    // it; an empty list would pass even if left untouched.
    std::vector<SBLOCKLINE> lines(1);
    std::string error;
    if (!parseBlockLines(asText(data, size), lines, error)) {
        require(!error.empty(), "a refusal says why");
        require(lines.empty(), "a refusal leaves no lines");
        return;
    }
    for (const SBLOCKLINE& line : lines) {
        for (const SBLOCKLINE::Cell& cell : line.cells) {
            switch (cell.kind) {
                case CELL_EMPTY:
                    require(cell.value == 0, "an empty cell holds nothing");
                    break;
                case CELL_BLOCK:
                    require(cell.value >= 1 && cell.value <= spBlock::MAX_NUMBER,
                            "a block can be broken");
                    break;
                case CELL_ITEM:
                    require(isItemType(cell.value), "an item type exists");
                    break;
                // Any other kind aborts the run, so a newly added kind needs its own case here.
                default:
                    require(false, "a cell kind is empty, block or item");
            }
        }
    }
}

}  // namespace fuzz
