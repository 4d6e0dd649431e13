/*
 * Counts a block's number down by one per contact and hands over to removeSelf at the last point,
 * which reports the break to the play field before the base class detaches the cell. The bump
 * after a surviving contact is stored as a start scale and a frame number, from which
 * bumpScaleAfter works out the scale.
 */
#include "game/play/model/spBlock.h"

#include <algorithm>

#include "_common/ui/BlockColor.h"
#include "game/play/model/gameLayer.h"

bool spBlock::init(spBlockLine* ownerLine, int column, int blockNumber) {
    spCellBase::init(ownerLine, column);
    kind = CELL_BLOCK;
    hasVisual = true;
    number = blockNumber;
    setBlock();
    return true;
}

void spBlock::setBlock() {
    number = std::min(number, MAX_NUMBER);
}

// A detached block leaves `lost` as it was, so the caller has to initialise it.
bool spBlock::breakBlock(bool& lost) {
    if (!isAttached()) return false;
    lost = true;
    const int was = number;
    number -= 1;
    if (was == 1 || number < 1) {
        removeSelf();
        return false;
    }
    bumpScale = 0.9f;
    if (gameLayer::_this) bumpFrame = gameLayer::_this->stats.frames;
    setBlock();
    return true;
}

float spBlock::bumpScaleAfter(unsigned long long frames) const {
    constexpr float BUMP_SECONDS = 0.02f;
    constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // One frame gives t of about 0.83, so 0.9 has grown to about 0.98; from two frames on the
    // scale is 1.
    const float t = static_cast<float>(std::min(frames, 10ull)) * FRAME_SECONDS / BUMP_SECONDS;
    return t >= 1.0f ? 1.0f : bumpScale + (1.0f - bumpScale) * t;
}

engine::Color3B spBlock::getBlockColor(int n) {
    return BlockColor::forNumber(n);
}

bool spBlock::isInPtDistancec(const engine::Vec2& pos, float range) const {
    const engine::Vec2 c = getWorldPosition();
    const float h = 63.0f;
    const engine::Vec2 points[] = {
        {c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x - h, c.y + h}, {c.x - h, c.y},
        {c.x + h, c.y},     {c.x, c.y - h},     {c.x, c.y + h},
    };
    for (const engine::Vec2& p : points)
        if (p.distance(pos) <= range) return true;
    return false;
}

// Bombs and the booster also break blocks through here, so their breaks are reported like those of
// contacts.
void spBlock::removeSelf() {
    if (gameLayer::_this) gameLayer::_this->onBlockBroken(getWorldPosition());
    spCellBase::removeSelf();
}
