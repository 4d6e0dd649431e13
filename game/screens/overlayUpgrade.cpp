/*
 * Lists the upgrades, with the screen as data source and delegate of its list. init builds the
 * list and places the title from the fitted height; after that a change in the jewel count goes
 * through refreshTable, which updates the cells in use.
 */
#include "game/screens/overlayUpgrade.h"

#include "_common/ui/ListViewEx.h"
#include "game/flow/GameManager.h"
#include "game/progress/itemManager.h"
#include "game/screens/listScreen.h"
#include "game/screens/upgradeCell.h"

overlayUpgrade* overlayUpgrade::create() {
    return engine::createWith<overlayUpgrade>();
}

bool overlayUpgrade::init() {
    if (!overlayEtcBase::init()) return false;
    setName("overlayUpgrade");
    setCascadeOpacityEnabled(true);
    listView = listScreen::makeList(this, this, this, 110.f, 120.f);
    if (!listView) return false;
    listView->scrollAtItem(0, 0.f, false);
    const float total =
        listScreen::fitToScreen(listView, GameManager::getInstance()->winSize().height);
    listScreen::placeTitle(this, listView, "TITLE_UPGRADE", total);
    return true;
}

void overlayUpgrade::refreshTable() {
    if (!listView) return;
    // Cells in use are refreshed in place, without reloading the table; the other rows are filled
    // by resetData when the list next asks for them. A missing cell or one of another type is
    // skipped.
    for (int row : listView->getUsedIndices())
        if (auto* cell = dynamic_cast<upgradeCell*>(listView->cellAtIndex(row))) cell->refresh();
}

engine::Size overlayUpgrade::tableCellSizeForIndex(ListViewEx* table, int) {
    return cellSizeForTable(table);
}

engine::Size overlayUpgrade::cellSizeForTable(ListViewEx* table) {
    return {table->getViewSize().width, upgradeCell::ROW_HEIGHT};
}

ListExItem* overlayUpgrade::tableCellAtIndex(ListViewEx* table, int row) {
    auto* cell = dynamic_cast<upgradeCell*>(table->dequeueCell());
    if (!cell) cell = upgradeCell::create(table->getViewSize().width);
    if (!cell) return nullptr;
    cell->setContentSize(cellSizeForTable(table));
    cell->resetData(row);
    return cell;
}

int overlayUpgrade::numberOfCellsInTableView(ListViewEx*) {
    // The extra one is the free-jewel row: 6 items give 7 rows.
    return static_cast<int>(itemManager::getInstance()->items.size()) + 1;
}
