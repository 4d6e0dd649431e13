#pragma once

#include <array>

#include "_common/ui/ListExItem.h"
#include "engine/math/Vec2.h"
#include "game/progress/SKIN_TYPE.h"

class freeAdsCell;
class skinOneCell;

// A row of the skin list: the free-jewel row (row 0) or three skins.
class skinLineCell : public ListExItem {
public:
    static skinLineCell* create(float width);
    using ListExItem::init;
    virtual bool init(float width);

    void resetData(int row);
    void refresh() { resetData(rowIndex); }
    // A tap at `point` (row coordinates): selects or buys the skin under it; true when that
    // skin was selected already (the screen then closes).
    bool clickTest(const engine::Vec2& point);

    [[nodiscard]] int getRowIndex() const { return rowIndex; }
    [[nodiscard]] freeAdsCell* getAdsRow() const { return adsRow; }
    [[nodiscard]] skinOneCell* getSkinCell(int i) const {
        return skinCells[static_cast<std::size_t>(i)];
    }
    [[nodiscard]] engine::Node* getHolder() const { return holderNode; }

    static constexpr float ROW_HEIGHT = 200.f;
    static constexpr int LAST_SKIN = SKIN_COUNT - 1;
    static constexpr int SKINS_PER_ROW = 3;

private:
    int rowIndex = -1;
    freeAdsCell* adsRow = nullptr;  // child while row 0 shows
    engine::Node* holderNode = nullptr;
    std::array<skinOneCell*, SKINS_PER_ROW> skinCells{};  // children of the holder
};
