/*
 * Runs the skin screen: a list that opens at the row of the current skin and closes itself shortly
 * after a tap that a row accepts. The closing flag ties the two ways out together, since both the
 * delayed close and onClose set it and later taps check it.
 */
#include "game/screens/overlaySkin.h"

#include "_common/ui/ListViewEx.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/flow/GameManager.h"
#include "game/progress/skinManager.h"
#include "game/screens/listScreen.h"
#include "game/screens/skinLineCell.h"
#include "game/screens/skinOneCell.h"

overlaySkin* overlaySkin::create() {
    return engine::createWith<overlaySkin>();
}

overlaySkin::~overlaySkin() {
    // The static pointer to the checked cell would outlive this screen's cells and dangle, so it
    // is dropped here.
    skinOneCell::_checkedSkinCell = nullptr;
}

bool overlaySkin::init() {
    if (!overlayEtcBase::init()) return false;
    setName("overlaySkin");
    setCascadeOpacityEnabled(true);
    listView = listScreen::makeList(this, this, this, 80.f, 120.f);
    if (!listView) return false;
    const int cur = static_cast<int>(skinManager::getInstance()->curSkinNo);
    // Row 0 holds no skins, so they start at row 1: skin 7 gives 7 / 3 + 1 = 3. An invalid number
    // falls back to row 1.
    const int row = skinManager::isValidSkin(cur) ? cur / 3 + 1 : 1;
    listView->scrollCenterAtItem(row, 0.f, false);
    const float total =
        listScreen::fitToScreen(listView, GameManager::getInstance()->winSize().height);
    listScreen::placeTitle(this, listView, "TITLE_SKIN", total);
    return true;
}

void overlaySkin::onClose() {
    closing = true;
    // Detached before the base closes the screen, so the list no longer calls into it for cells or
    // taps.
    if (listView) {
        listView->setDataSource(nullptr);
        listView->setDelegate(nullptr);
    }
    overlayEtcBase::onClose();
}

engine::Size overlaySkin::tableCellSizeForIndex(ListViewEx* table, int) {
    return cellSizeForTable(table);
}

engine::Size overlaySkin::cellSizeForTable(ListViewEx* table) {
    return {table->getViewSize().width, skinLineCell::ROW_HEIGHT};
}

ListExItem* overlaySkin::tableCellAtIndex(ListViewEx* table, int row) {
    auto* cell = dynamic_cast<skinLineCell*>(table->dequeueCell());
    if (!cell) cell = skinLineCell::create(table->getViewSize().width);
    if (!cell) return nullptr;
    cell->setContentSize(cellSizeForTable(table));
    cell->resetData(row);
    return cell;
}

int overlaySkin::numberOfCellsInTableView(ListViewEx*) {
    return ROW_COUNT;
}

void overlaySkin::tableCellTouched(ListViewEx*, ListExItem* cell, const engine::Vec2& point) {
    auto* line = dynamic_cast<skinLineCell*>(cell);
    // clickTest comes last, so it does not run during a close or for a cell of another type.
    if (closing || !line || !line->clickTest(point)) return;
    // A second tap during the delay must not close twice (the screen and its cells go).
    closing = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([this] { onClose(); })));
}
