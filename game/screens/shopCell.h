#pragma once

#include "_common/ui/ListExItem.h"

class edgeRoundBox;
class freeAdsCell;

// The shop's row: the free-jewel row in the place of an invisible box.
class shopCell : public ListExItem {
public:
    static shopCell* create(float width);
    using ListExItem::init;
    virtual bool init(float width);
    void resetData(int row);

    [[nodiscard]] freeAdsCell* getAdsRow() const { return adsRow; }

    static constexpr float ROW_HEIGHT = 150.f;

private:
    int rowIndex = -1;
    freeAdsCell* adsRow = nullptr;   // child
    edgeRoundBox* rowBox = nullptr;  // child, hidden: gives the free row its place
};
