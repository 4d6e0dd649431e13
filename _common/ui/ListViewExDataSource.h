#pragma once

#include "engine/math/Size.h"

class ListExItem;
class ListViewEx;

// Tells a ListViewEx how many rows it has, how high each is and which cell shows a row.
class ListViewExDataSource {
public:
    virtual ~ListViewExDataSource() = default;
    // By default every row has the size of cellSizeForTable.
    virtual engine::Size tableCellSizeForIndex(ListViewEx* table, int row) {
        (void)row;
        return cellSizeForTable(table);
    }
    virtual engine::Size cellSizeForTable(ListViewEx* table) {
        (void)table;
        return engine::Size::ZERO;
    }
    // A recycled cell from ListViewEx::dequeueCell() or a new one, already filled for the row.
    virtual ListExItem* tableCellAtIndex(ListViewEx* table, int row) = 0;
    virtual int numberOfCellsInTableView(ListViewEx* table) = 0;
};
