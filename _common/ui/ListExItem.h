#pragma once

#include "engine/ui/Widget.h"

// A row's cell in a ListViewEx. The list sets its row; -1 while it is free.
class ListExItem : public engine::ui::Widget {
public:
    static ListExItem* create();

    [[nodiscard]] int getIdx() const { return _idx; }
    void setIdx(int idx) { _idx = idx; }
    // Forgets the row; called when the cell is recycled.
    virtual void reset() { _idx = -1; }

private:
    int _idx = -1;
};
