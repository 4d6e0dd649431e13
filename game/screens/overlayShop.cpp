/*
 * Shows the shop as a list with a single row, with the screen as the list's data source and
 * delegate. init builds the list first, since the title is placed from the height that fitting it
 * returns. A change in the jewel count reloads the table, so the row is filled again.
 */
#include "game/screens/overlayShop.h"

#include "_common/ui/ListViewEx.h"
#include "game/flow/GameManager.h"
#include "game/screens/listScreen.h"
#include "game/screens/shopCell.h"

overlayShop* overlayShop::create() {
    return engine::createWith<overlayShop>();
}

bool overlayShop::init() {
    if (!overlayEtcBase::init()) return false;
    setName("overlayShop");
    setCascadeOpacityEnabled(true);
    listView = listScreen::makeList(this, this, this, 110.f, 120.f);
    if (!listView) return false;
    listView->scrollAtItem(0, 0.f, false);
    const float total =
        listScreen::fitToScreen(listView, GameManager::getInstance()->winSize().height);
    listScreen::placeTitle(this, listView, "TITLE_SHOP", total);
    return true;
}

void overlayShop::jewelChanged() {
    if (listView) listView->reloadData();
}

engine::Size overlayShop::tableCellSizeForIndex(ListViewEx* table, int) {
    return cellSizeForTable(table);
}

engine::Size overlayShop::cellSizeForTable(ListViewEx* table) {
    return {table->getViewSize().width, shopCell::ROW_HEIGHT};
}

ListExItem* overlayShop::tableCellAtIndex(ListViewEx* table, int row) {
    // The cast yields null for an empty queue, and a fresh cell is then made; resetData fills
    // either kind.
    auto* cell = dynamic_cast<shopCell*>(table->dequeueCell());
    if (!cell) cell = shopCell::create(table->getViewSize().width);
    if (!cell) return nullptr;
    cell->setContentSize(cellSizeForTable(table));
    cell->resetData(row);
    return cell;
}

int overlayShop::numberOfCellsInTableView(ListViewEx*) {
    return 1;
}
