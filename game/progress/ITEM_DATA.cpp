/*
 * Works out an item's value and price from its level alone, so neither is stored and both follow a
 * level change at once.
 */
#include "game/progress/ITEM_DATA.h"

#include <utility>

ITEM_DATA::ITEM_DATA(std::string itemName, int startLevel, int highestLevel, int basePrice,
                     float rate, float value, float step)
    : name(std::move(itemName)),
      level(startLevel),
      maxLevel(highestLevel),
      baseNeedJewel(basePrice),
      needJewelRate(static_cast<double>(rate)),
      baseValue(static_cast<double>(value)),
      valuePerLevel(static_cast<double>(step)) {}

float ITEM_DATA::getCurValue() const {
    const double value = baseValue + static_cast<double>(level - 1) * valuePerLevel;
    return static_cast<float>(value);
}

int ITEM_DATA::getCurNeedJewel() const {
    int price = baseNeedJewel;
    const double rate = needJewelRate;
    // Every step builds on the rounded price before it, so the steps are walked one by one. From 5
    // at rate 1.1, level 2 costs 6 (6.49999 cut) and level 3 costs 7 (7.59999 cut).
    for (int step = 1; step < level; ++step) {
        // 0.99999 rounds each step up, except a product whose fraction is tiny.
        if (rate != 0.0)
            price = static_cast<int>(0.99999 + rate * price);
        else
            price += 1;
    }
    return price;
}
