/*
 * Holds one free-jewel row, sized and placed by a hidden box that init lays out. The first
 * resetData creates the row and later calls only recheck its video, so init must have succeeded
 * before.
 */
#include "game/screens/shopCell.h"

#include "_common/ui/edgeRoundBox.h"
#include "game/screens/freeAdsCell.h"

namespace {

constexpr int Z_ROW = 100;

}  // namespace

shopCell* shopCell::create(float width) {
    return engine::createWith<shopCell>(width);
}

bool shopCell::init(float width) {
    if (!ListExItem::init()) return false;
    rowBox = edgeRoundBox::create({width - 50.f, 120.f});
    if (!rowBox) return false;
    rowBox->setPosition(width * 0.5f, ROW_HEIGHT * 0.5f);
    rowBox->setVisible(false);
    addChild(rowBox, Z_ROW);
    return true;
}

void shopCell::resetData(int row) {
    rowIndex = row;
    if (adsRow) {
        // The list recycles this cell: the video may have come or gone meanwhile.
        adsRow->chkAvaiableAds();
        return;
    }
    adsRow = freeAdsCell::create(rowBox->getContentSize());
    // On failure adsRow stays null and the next resetData tries again.
    if (!adsRow) return;
    adsRow->setPosition(rowBox->getPosition());
    addChild(adsRow, Z_ROW);
}
