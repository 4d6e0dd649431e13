#pragma once

#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "game/screens/overlayEtcBase.h"

namespace engine {
class Label;
}

// The options screen: music and sound switches, the language chooser, how to play.
class overlayOptions : public overlayEtcBase,
                       public ListViewExDataSource,
                       public ListViewExDelegate {
public:
    static overlayOptions* create();
    bool init() override;
    void jewelChanged() override;

    // The list's data source and delegate: the rows of this screen.
    engine::Size tableCellSizeForIndex(ListViewEx* table, int row) override;
    engine::Size cellSizeForTable(ListViewEx* table) override;
    ListExItem* tableCellAtIndex(ListViewEx* table, int row) override;
    int numberOfCellsInTableView(ListViewEx* table) override;
    using ListViewExDelegate::tableCellTouched;
    // The using line keeps the base class's other overloads of this name visible, which this
    // override would otherwise hide.
    void tableCellTouched(ListViewEx* table, ListExItem* cell) override;

    [[nodiscard]] ListViewEx* getListView() const { return listView; }
    [[nodiscard]] engine::Label* getVersionLabel() const { return versionLabel; }

private:
    ListViewEx* listView = nullptr;         // child
    engine::Label* versionLabel = nullptr;  // in the list's content
};
