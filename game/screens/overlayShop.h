#pragma once

#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "game/screens/overlayEtcBase.h"

// The shop: where jewels come from (a rewarded video).
class overlayShop : public overlayEtcBase, public ListViewExDataSource, public ListViewExDelegate {
public:
    static overlayShop* create();
    bool init() override;
    void jewelChanged() override;

    // The list's data source and delegate: the rows of this screen.
    engine::Size tableCellSizeForIndex(ListViewEx* table, int row) override;
    engine::Size cellSizeForTable(ListViewEx* table) override;
    ListExItem* tableCellAtIndex(ListViewEx* table, int row) override;
    int numberOfCellsInTableView(ListViewEx* table) override;

    [[nodiscard]] ListViewEx* getListView() const { return listView; }

private:
    // Null until init has made the list; jewelChanged checks for that.
    ListViewEx* listView = nullptr;  // child
};
