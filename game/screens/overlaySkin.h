#pragma once

#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/skinLineCell.h"

// The skin screen: the free-jewel row, then all skins three to a row.
class overlaySkin : public overlayEtcBase, public ListViewExDataSource, public ListViewExDelegate {
public:
    static overlaySkin* create();
    ~overlaySkin() override;
    bool init() override;
    void onClose() override;

    // The list's data source and delegate: the rows of this screen.
    engine::Size tableCellSizeForIndex(ListViewEx* table, int row) override;
    engine::Size cellSizeForTable(ListViewEx* table) override;
    ListExItem* tableCellAtIndex(ListViewEx* table, int row) override;
    int numberOfCellsInTableView(ListViewEx* table) override;
    using ListViewExDelegate::tableCellTouched;
    void tableCellTouched(ListViewEx* table, ListExItem* cell, const engine::Vec2& point) override;

    [[nodiscard]] ListViewEx* getListView() const { return listView; }

    // The free-jewel row, then every skin (18 rows for 51 skins).
    static constexpr int ROW_COUNT =
        1 + (SKIN_COUNT + skinLineCell::SKINS_PER_ROW - 1) / skinLineCell::SKINS_PER_ROW;

private:
    ListViewEx* listView = nullptr;  // child
    bool closing = false;            // a close is on its way: later taps are ignored
};
