#pragma once

#include "engine/math/Color.h"
#include "game/play/model/spCellBase.h"

// A numbered block: every contact of a head takes one point until it breaks.
class spBlock : public spCellBase {
public:
    static constexpr int MAX_NUMBER = 50;

    int number = 0;
    float bumpScale = 1.0f;            // the bump after a contact: 0.9 back to 1 in 0.02 s
    unsigned long long bumpFrame = 0;  // the field's frame of the last bump

    bool init(spBlockLine* ownerLine, int column, int blockNumber);
    void setBlock();
    // One contact: `lost` says the snake loses a part. False when the block is gone (or was
    // already detached).
    bool breakBlock(bool& lost);
    [[nodiscard]] static engine::Color3B getBlockColor(int n);
    [[nodiscard]] engine::Color3B getColor() const { return getBlockColor(number); }
    // The scale shown `frames` frames after the frame of the last bump.
    [[nodiscard]] float bumpScaleAfter(unsigned long long frames) const;
    // Whether a corner or side middle of the block's 126 x 126 square lies within range.
    [[nodiscard]] bool isInPtDistancec(const engine::Vec2& pos, float range) const;
    void removeSelf() override;
};
