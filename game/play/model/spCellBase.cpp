/*
 * Ties a cell to its line and column and takes it out of play; removal clears the line and kind
 * but keeps the owner, so the world position can still be read.
 */
#include "game/play/model/spCellBase.h"

#include "game/play/model/spBlockLine.h"

bool spCellBase::init(spBlockLine* ownerLine, int column) {
    line = ownerLine;
    owner = ownerLine;
    col = column;
    position = {static_cast<float>(column) * 128.0f + 64.0f, 63.0f};
    return true;
}

engine::Vec2 spCellBase::getWorldPosition() const {
    return owner ? owner->getWorldPosition() + position : position;
}

void spCellBase::removeSelf() {
    hasVisual = false;
    kind = CELL_EMPTY;
    line = nullptr;
}
