#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class CachedNode;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class doubleSnake;
class jewelLabel;

// One skin in the skin list: its demo snakes when unlocked, a numbered block showing its
// price when locked.
class skinOneCell : public engine::Node {
public:
    // The cell drawn as selected, or null.
    static skinOneCell* _checkedSkinCell;

    static skinOneCell* create();
    ~skinOneCell() override;
    bool init() override;

    // Shows `skin` (negative hides the cell).
    void reset(int skin);
    // Selects (or, when locked, buys and selects) this skin; true when the selection moved here.
    bool check(bool on);
    // The select frame's box in the holder's coordinates.
    [[nodiscard]] engine::Rect getCellRect() const;

    [[nodiscard]] int getSkinNo() const { return skinNo; }
    [[nodiscard]] int getOpenPrice() const { return openPrice; }
    [[nodiscard]] engine::Scale9Sprite* getSelectFrame() const { return selectFrame; }
    [[nodiscard]] engine::Sprite* getLockBlock() const { return lockBlock; }
    [[nodiscard]] engine::CachedNode* getLockCover() const { return lockCover; }
    [[nodiscard]] doubleSnake* getDemoSnakes() const { return demoSnakes; }
    [[nodiscard]] jewelLabel* getPriceLabel() const { return priceLabel; }

private:
    void dropSnakes();
    void flash();

    int skinNo = -1;
    engine::Scale9Sprite* selectFrame = nullptr;  // child
    engine::Scale9Sprite* innerBox = nullptr;     // in the clipping box
    engine::CachedNode* lockCover = nullptr;      // child: the lock drawn as one picture
    engine::Sprite* lockBlock = nullptr;          // in lockCover
    doubleSnake* demoSnakes = nullptr;            // in innerBox, or null
    int openPrice = 0;
    jewelLabel* priceLabel = nullptr;  // on lockBlock
};
