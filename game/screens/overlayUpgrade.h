#pragma once

#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "game/screens/overlayEtcBase.h"

// The upgrade screen: the free-jewel row, then one row per item with its price.
class overlayUpgrade : public overlayEtcBase,
                       public ListViewExDataSource,
                       public ListViewExDelegate {
public:
    static overlayUpgrade* create();
    bool init() override;
    // Every visible row again (prices, affordability, levels).
    void refreshTable();
    void jewelChanged() override { refreshTable(); }

    // The list's data source and delegate: the rows of this screen.
    engine::Size tableCellSizeForIndex(ListViewEx* table, int row) override;
    engine::Size cellSizeForTable(ListViewEx* table) override;
    ListExItem* tableCellAtIndex(ListViewEx* table, int row) override;
    int numberOfCellsInTableView(ListViewEx* table) override;

    [[nodiscard]] ListViewEx* getListView() const { return listView; }

private:
    ListViewEx* listView = nullptr;  // child
};
