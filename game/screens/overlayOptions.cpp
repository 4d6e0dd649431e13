/*
 * Builds the options screen around a scrolling list that has the screen itself as data source and
 * delegate. init makes the list, fits it to the window and uses the height this returns to place
 * the title and the version label. The list then asks back for its row count, sizes and cells, and
 * a tap arrives in tableCellTouched, which opens a popup for the language and help rows.
 */
#include "game/screens/overlayOptions.h"

#include "_common/ui/LabelEx.h"
#include "_common/ui/ListViewEx.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/helpPopup.h"
#include "game/screens/languagePopup.h"
#include "game/screens/listScreen.h"
#include "game/screens/optionCell.h"
#include "game/screens/screenKit.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr int Z_VERSION = 10000;  // above the rows

}  // namespace

overlayOptions* overlayOptions::create() {
    return engine::createWith<overlayOptions>();
}

bool overlayOptions::init() {
    if (!overlayEtcBase::init()) return false;
    setName("overlayOptions");
    setCascadeOpacityEnabled(true);
    listView = listScreen::makeList(this, this, this, 110.f, 120.f);
    if (!listView) return false;
    listView->scrollAtItem(0, 0.f, false);
    GameManager* gm = GameManager::getInstance();
    const float total = listScreen::fitToScreen(listView, gm->winSize().height);
    listScreen::placeTitle(this, listView, "TITLE_OPTION", total);
    versionLabel = engine::Label::createWithSystemFont("v" + serviceSeam::getAppVersion(),
                                                       SYSTEM_FONT_REGULAR, gm->getFontSize(24));
    if (versionLabel) {
        // The label goes into the list's container, so it scrolls with the rows. Its lower right
        // corner is the anchor: 30 units in from the window's right edge and 120 below total.
        versionLabel->setAnchorPoint({1.f, 0.f});
        versionLabel->setPosition(gm->winSize().width - 30.f, total - 120.f);
        listView->getContainer()->addChild(versionLabel, Z_VERSION);
    }
    return true;
}

void overlayOptions::jewelChanged() {
    if (listView) listView->reloadData();
}

engine::Size overlayOptions::tableCellSizeForIndex(ListViewEx* table, int) {
    return cellSizeForTable(table);
}

engine::Size overlayOptions::cellSizeForTable(ListViewEx* table) {
    return {table->getViewSize().width, optionCell::ROW_HEIGHT};
}

ListExItem* overlayOptions::tableCellAtIndex(ListViewEx* table, int row) {
    // With nothing to dequeue the cast gives null and a new cell is made. A recycled cell still
    // carries its former row, hence size and row are set on both paths.
    auto* cell = dynamic_cast<optionCell*>(table->dequeueCell());
    if (!cell) cell = optionCell::create(table->getViewSize().width);
    if (!cell) return nullptr;
    cell->setContentSize(cellSizeForTable(table));
    cell->resetData(row);
    return cell;
}

int overlayOptions::numberOfCellsInTableView(ListViewEx*) {
    return optionCell::ROW_COUNT;
}

void overlayOptions::tableCellTouched(ListViewEx*, ListExItem* cell) {
    auto* row = dynamic_cast<optionCell*>(cell);
    if (!row) return;
    if (row->getRowIndex() == optionCell::ROW_LANGUAGE) {
        screenKit::playClick();
        if (auto* popup = languagePopup::create()) addChild(popup, screenLayers::POPUP);
    } else if (row->getRowIndex() == optionCell::ROW_HELP) {
        screenKit::playClick();
        if (auto* popup = helpPopup::create(false)) addChild(popup, screenLayers::POPUP);
    }
}
