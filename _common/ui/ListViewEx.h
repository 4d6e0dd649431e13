#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

class ListExItem;
class ListViewExDataSource;
class ListViewExDelegate;

// A vertically scrolling list that keeps cells only for the rows in sight and recycles the
// rest. Rows come from a data source; taps, long touches, highlights and recycling go to a
// delegate. Empty margins above the first row and below the last scroll with the rows.
class ListViewEx : public engine::ui::ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

    // The callables stand in for a data source or delegate; an object, when set, is asked first.
    using SizeForRow = std::function<engine::Size(ListViewEx*, int)>;
    using CellForRow = std::function<ListExItem*(ListViewEx*, int)>;
    using RowCount = std::function<int(ListViewEx*)>;
    using CellEvent = std::function<void(ListViewEx*, ListExItem*)>;
    using CellHighlight = std::function<void(ListViewEx*, ListExItem*, bool)>;

    static constexpr float kDefaultTapLimit = 10.f;
    static constexpr float kLongTouchSeconds = 1.f;
    static constexpr const char* kLongTouchKey = "schedule_key_long_touch";

    static ListViewEx* create();
    bool init() override;
    ~ListViewEx() override;

    // Neither is owned.
    void setDataSource(ListViewExDataSource* source) { _dataSource = source; }
    [[nodiscard]] ListViewExDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(ListViewExDelegate* listDelegate) { _listDelegate = listDelegate; }
    [[nodiscard]] ListViewExDelegate* getDelegate() const { return _listDelegate; }
    void setSizeForRowCallback(SizeForRow f) { _sizeForRow = std::move(f); }
    void setCellForRowCallback(CellForRow f) { _cellForRow = std::move(f); }
    void setRowCountCallback(RowCount f) { _rowCount = std::move(f); }
    void setTouchedCallback(CellEvent f) { _touchedCallback = std::move(f); }
    void setLongTouchedCallback(CellEvent f) { _longTouchedCallback = std::move(f); }
    void setHighlightCallback(CellHighlight f) { _highlightCallback = std::move(f); }
    void setWillRecycleCallback(CellEvent f) { _willRecycleCallback = std::move(f); }

    void setViewSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getViewSize() const { return _viewSize; }
    void setVerticalFillOrder(VerticalFillOrder order);
    [[nodiscard]] VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setTopMargin(float margin) { _topMargin = margin; }
    void setBottomMargin(float margin) { _bottomMargin = margin; }
    [[nodiscard]] float getTopMargin() const { return _topMargin; }
    [[nodiscard]] float getBottomMargin() const { return _bottomMargin; }
    void setTapLimit(float limit) { _tapLimit = limit; }

    // Rebuilds every cell; what was at the top of the view stays there.
    void reloadData();
    // Changing one row rebuilds the list the same way.
    void insertCellAtIndex(int row);
    void removeCellAtIndex(int row);

    [[nodiscard]] float getTotalHeight() const;
    // The cell showing the row, or null.
    [[nodiscard]] ListExItem* cellAtIndex(int row) const;
    [[nodiscard]] bool IsVisiableCell(const ListExItem* cell) const;
    // The oldest freed cell (alive until the end of the frame unless kept), or null.
    [[nodiscard]] ListExItem* dequeueCell();

    void scrollAtItem(int row, float duration, bool attenuated);
    void scrollCenterAtItem(int row, float duration, bool attenuated);
    void setContentOffset(const engine::Vec2& offset) { setInnerContainerPosition(offset); }
    [[nodiscard]] engine::Node* getContainer() const;

    // The centred text shown while no cell is visible (empty by default); the list owns the
    // node and may be given another.
    void setEmptyNotice(engine::Node* notice);
    [[nodiscard]] engine::Node* getEmptyNotice() const { return _emptyNoticeLabel; }
    void showEmptyNotice(bool enabled);
    // Sets the text of the default notice (a centred label as wide as the view).
    void setEmptyNoticeText(const std::string& text);

    // Rows that have cells and cells in use / waiting for reuse, for inspection.
    [[nodiscard]] const std::set<int>& getUsedIndices() const { return _usedIndices; }
    [[nodiscard]] size_t getUsedCellCount() const { return _cellsUsed.size(); }
    [[nodiscard]] size_t getFreedCellCount() const { return _cellsFreed.size(); }
    [[nodiscard]] int getRowCount();

    // Lays out the rows in sight: recycles cells that left the view, fills rows that entered.
    void scrollViewDidScroll();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

protected:
    void onScrollEvent(EventType type) override;

private:
    [[nodiscard]] engine::Size rowSize(int row);
    void updateCellPositions();
    void updateContentSize();
    void reloadCells();
    [[nodiscard]] engine::Vec2 offsetFromIndex(int row);
    [[nodiscard]] int indexFromOffset(engine::Vec2 offset, bool strict);
    [[nodiscard]] int searchIndex(float y, bool strict) const;
    void updateCellAtIndex(int row);
    void moveCellOutOfSight(ListExItem* cell);
    void updateEmptyNotice();
    void highlight(ListExItem* cell, bool on);
    void onLongTouch();
    [[nodiscard]] ListExItem* cellUnder(const engine::Vec2& worldPoint);
    void forgetTouchedCell(bool unhighlight);

    ListViewExDataSource* _dataSource = nullptr;
    ListViewExDelegate* _listDelegate = nullptr;
    SizeForRow _sizeForRow;
    CellForRow _cellForRow;
    RowCount _rowCount;
    CellEvent _touchedCallback;
    CellEvent _longTouchedCallback;
    CellHighlight _highlightCallback;
    CellEvent _willRecycleCallback;

    engine::Size _viewSize;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    Direction _oldDirection = Direction::NONE;
    std::set<int> _usedIndices;
    std::vector<float> _cellPositions;
    std::vector<ListExItem*> _cellsUsed;  // retained
    std::deque<ListExItem*> _cellsFreed;  // retained
    bool _cellsUsedDirty = false;
    ListExItem* _touchedCell = nullptr;  // one of _cellsUsed
    float _tapLimit = kDefaultTapLimit;
    engine::Vec2 _touchStart;
    std::vector<engine::Touch*> _activeTouches;  // not retained: the view owns them while down
    bool _longTouchFired = false;
    engine::Node* _emptyNoticeLabel = nullptr;  // child of the list
    bool _emptyNoticeEnabled = true;
    float _topMargin = 0.f;
    float _bottomMargin = 0.f;
    bool _hasSavedOffset = false;
    engine::Vec2 _savedOffset;
};
