#pragma once

#include "engine/math/Vec2.h"
#include "game/progress/spItemType.h"

class spBlockLine;

// One cell of a block line: a numbered block or an item (food included). A removed cell keeps
// its place in the line, with kind 0 and no line, until the line is rebuilt.
class spCellBase {
public:
    spCellBase() = default;
    spCellBase(const spCellBase&) = delete;
    spCellBase& operator=(const spCellBase&) = delete;
    virtual ~spCellBase() = default;

    spBlockLine* line = nullptr;   // set while the cell is attached; the line owns the cell
    spBlockLine* owner = nullptr;  // the line it sits in, kept after removal for its position
    int col = -1;
    int kind = CELL_EMPTY;  // a spCellKind
    bool hasVisual = false;
    engine::Vec2 position;  // in the line

    bool init(spBlockLine* ownerLine, int column);
    [[nodiscard]] engine::Vec2 getWorldPosition() const;
    [[nodiscard]] bool isAttached() const { return line != nullptr; }
    // Takes the cell out of play; blocks show their break effect.
    virtual void removeSelf();
};
