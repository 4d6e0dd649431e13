#pragma once

#include <memory>

#include "game/play/model/spCellBase.h"
#include "game/progress/spItemType.h"

class spSnake;

// Food (item type 0, shown as a one-part snake with its number) or an item.
class spItemBlock : public spCellBase {
public:
    spItemBlock();
    ~spItemBlock() override;

    int itemType = 0;
    int foodValue = 0;              // 1..5 for food, 0 for items
    std::unique_ptr<spSnake> food;  // the food's visual while it sits in the cell

    bool init(spBlockLine* ownerLine, int column, int type);
    [[nodiscard]] bool isFood() const { return itemType == ITEM_FOOD; }
    // Called when the head steps in the cell: eats the food or takes the item when close.
    void checkEat(spSnake* snake);
    // Hands the food visual over (the magnet flies it to a snake) and takes the cell out.
    std::unique_ptr<spSnake> takeFood();
    void removeSelf() override;
};
