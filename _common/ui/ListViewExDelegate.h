/*
 * Lets a listener override just the calls it needs, since the bodies are empty. For a tap the list
 * sends the unhighlight first, then both tableCellTouched overloads, the one without a point
 * leading.
 */
#pragma once

#include "engine/math/Vec2.h"

class ListExItem;
class ListViewEx;
namespace engine::ui {
class ScrollView;
}

// Hears what happens to a ListViewEx's cells; everything does nothing by default.
class ListViewExDelegate {
public:
    virtual ~ListViewExDelegate() = default;
    virtual void scrollViewDidScroll(engine::ui::ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(engine::ui::ScrollView* view) { (void)view; }

    // Overriding one overload hides the other in the derived class when called through that type.
    virtual void tableCellTouched(ListViewEx* table, ListExItem* cell) {
        (void)table;
        (void)cell;
    }
    // `point` is in the cell's own coordinates.
    virtual void tableCellTouched(ListViewEx* table, ListExItem* cell, const engine::Vec2& point) {
        (void)table;
        (void)cell;
        (void)point;
    }
    virtual void tableCellLongTouched(ListViewEx* table, ListExItem* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellHighlight(ListViewEx* table, ListExItem* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(ListViewEx* table, ListExItem* cell) {
        (void)table;
        (void)cell;
    }
    // The cell still has its row here; the list resets it right after.
    virtual void tableCellWillRecycle(ListViewEx* table, ListExItem* cell) {
        (void)table;
        (void)cell;
    }
};
