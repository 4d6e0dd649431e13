#pragma once

#include <cstdint>
#include <vector>

#include "_common/Singleton.h"
#include "game/progress/ITEM_DATA.h"
#include "game/progress/SaveJson.h"

// The five upgradable items: their levels, prices and the values the play field reads.
class itemManager : public Singleton<itemManager> {
public:
    // Rows of the item table, in the order of the saved "item" array and of the upgrade screen.
    enum Row { START_LENGTH = 0, BOOSTER_TIME, MAGNET_TIME, MAGNET_RANGE, BOMB_RANGE, ROW_COUNT };

    // The price that stands for "nothing left to buy" (2^56 - 1).
    static constexpr long long NOTHING_TO_BUY = 72057594037927935LL;

    itemManager();

    std::vector<ITEM_DATA> items;
    long long minNeedJewel = NOTHING_TO_BUY;

    void calaMinNeedJewel();
    // Raises one level; the caller checks the price and takes the jewels. An index outside the
    // table or an item at its highest level is left alone.
    void upgradeLevel(int index);

    [[nodiscard]] int getInitTailSize() const;
    // Seconds of a timed item (1 magnet, 5 booster); 0 for every other item type.
    [[nodiscard]] float getItemCoolTime(int itemType) const;
    [[nodiscard]] float getMagnetRange() const;
    [[nodiscard]] float getBombRange() const;
    // Whether the player's jewels buy at least one level.
    [[nodiscard]] bool isNew(unsigned long long jewelCnt) const;

    void writeJsonData(SaveJsonWriter& writer) const;
    void readJsonData(const SaveJsonValue& value);
};
