#pragma once

#include <string>

#include "game/progress/SecureValues.h"

// One upgradable item: its level, the price of the next level and the value it gives in play.
struct ITEM_DATA {
    std::string name;  // sprite-frame name of the item's icon
    secureInt level = 1;
    secureInt maxLevel = 1;
    secureInt baseNeedJewel = 0;
    secureDouble needJewelRate = 0.0;  // 0 means the price grows by one jewel per level
    secureDouble baseValue = 0.0;
    secureDouble valuePerLevel = 0.0;

    // The reals arrive as floats and are widened when stored: the price arithmetic depends on
    // the widened value (1.06f is 1.059999942779541).
    ITEM_DATA(std::string itemName, int startLevel, int highestLevel, int basePrice, float rate,
              float value, float step);

    [[nodiscard]] bool isMaxLevel() const { return level >= maxLevel; }
    [[nodiscard]] float getCurValue() const;
    // Price of leaving the current level; callers check isMaxLevel() first.
    [[nodiscard]] int getCurNeedJewel() const;
};
