/*
 * Keeps cells for the rows in sight of a scrolling container and recycles the others. A reload
 * frees the cells in use, sums the row heights into _cellPositions and sizes the container;
 * scrollViewDidScroll then turns the view's edges into a range of rows, frees the cells outside it
 * and asks the data source, or the callable standing in, for the missing ones. Container movement
 * runs that same layout step. A touch is mapped to a row and reported as highlight, tap or long
 * touch. setViewSize belongs before reloadData, since the layout measures against _viewSize.
 */
#include "_common/ui/ListViewEx.h"

#include <algorithm>

#include "_common/ui/LabelEx.h"
#include "_common/ui/ListExItem.h"
#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "engine/input/Touch.h"

using engine::Size;
using engine::Vec2;

ListViewEx* ListViewEx::create() {
    return engine::createWith<ListViewEx>();
}

bool ListViewEx::init() {
    if (!ScrollView::init()) return false;
    setTouchEnabled(true);
    setDirection(Direction::VERTICAL);
    setBounceEnabled(false);
    LabelEx* notice = LabelEx::createWithSystemFont("", SYSTEM_FONT_REGULAR, 25.f, {},
                                                    engine::TextHAlignment::CENTER,
                                                    engine::TextVAlignment::CENTER);
    if (notice) {
        notice->setColor({230, 230, 230});
        notice->enableShadow({0, 0, 0, 255}, {2.f, -2.f});
        setEmptyNotice(notice);
    }
    return true;
}

ListViewEx::~ListViewEx() {
    for (ListExItem* c : _cellsUsed) c->release();
    for (ListExItem* c : _cellsFreed) c->release();
}

// With neither an object nor a callable the list is empty. A negative answer becomes 0, as
// updateCellPositions sizes a vector from it.
int ListViewEx::getRowCount() {
    int n = 0;
    if (_dataSource) {
        n = _dataSource->numberOfCellsInTableView(this);
    } else if (_rowCount) {
        n = _rowCount(this);
    }
    return std::max(n, 0);
}

Size ListViewEx::rowSize(int row) {
    if (_dataSource) return _dataSource->tableCellSizeForIndex(this, row);
    if (_sizeForRow) return _sizeForRow(this, row);
    return Size::ZERO;
}

void ListViewEx::setViewSize(const Size& size) {
    _viewSize = size;
    setContentSize(size);
    // Puts the position saved by onExit back once; clearing the flag keeps later calls from
    // bringing back a stale one.
    if (_hasSavedOffset) {
        _hasSavedOffset = false;
        setInnerContainerPosition(_savedOffset);
    }
    if (_emptyNoticeLabel) _emptyNoticeLabel->setPosition(size.width / 2, size.height / 2);
    if (auto* label = dynamic_cast<engine::Label*>(_emptyNoticeLabel)) {
        label->setDimensions(size.width, 0.f);
    }
}

// Ends the touch along with saving the position: the timer and the highlight would otherwise
// outlast it, and _activeTouches holds pointers that are good only while the fingers are down.
void ListViewEx::onExit() {
    _savedOffset = getInnerContainerPosition();
    _hasSavedOffset = true;
    unschedule(kLongTouchKey);
    forgetTouchedCell(true);
    _activeTouches.clear();
    ScrollView::onExit();
}

void ListViewEx::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    if (!_cellsUsed.empty()) reloadData();
}

engine::Node* ListViewEx::getContainer() const {
    return getInnerContainer();
}

float ListViewEx::getTotalHeight() const {
    const float rows = _cellPositions.empty() ? 0.f : _cellPositions.back();
    return _topMargin + _bottomMargin + rows;
}

// Running sums with one entry more than there are rows, so row i spans entries i to i + 1. Heights
// 40, 60 and 50 give 0, 40, 100, 150. Margins are left out.
void ListViewEx::updateCellPositions() {
    const int n = getRowCount();
    _cellPositions.assign(static_cast<size_t>(n) + 1, 0.f);
    float sum = 0.f;
    for (int i = 0; i < n; ++i) {
        sum += rowSize(i).height;
        _cellPositions[static_cast<size_t>(i) + 1] = sum;
    }
}

void ListViewEx::updateContentSize() {
    // Needs updateCellPositions first: on an empty vector the unsigned subtraction would wrap.
    const size_t n = _cellPositions.size() - 1;
    const float height = n > 0 ? _cellPositions[n] + _topMargin + _bottomMargin : 0.f;
    setInnerContainerSize({_viewSize.width, height});
    // _oldDirection starts as NONE, so this runs on the first layout and later only after a change
    // of direction; other reloads leave the position to reloadData.
    if (_oldDirection != getDirection()) {
        // The first layout shows the top of the list.
        setInnerContainerPosition({0.f, _viewSize.height - getInnerContainerSize().height});
        _oldDirection = getDirection();
    }
}

// The lower left corner of a row, in container coordinates whose y grows upwards. With heights 40
// and 60, a top margin of 10 and a container 110 high, row 1 starts 50 from the top, so its y is
// 110 - 50 - 60 = 0.
Vec2 ListViewEx::offsetFromIndex(int row) {
    float y = _cellPositions[static_cast<size_t>(row)] + _topMargin;
    if (_fillOrder == VerticalFillOrder::TOP_DOWN) {
        y = getInnerContainerSize().height - y - rowSize(row).height;
    }
    return {0.f, y};
}

// Binary search for the row whose span holds y, measured from the edge where row 0 lies. Both ends
// count as inside, so on a shared edge the row probed first wins: with heights 40, 60 and 50 and
// no margin, 40 and 100 both give row 1. Before the first row the answer is 0, or -1 when strict;
// past the last row it is -1 either way.
int ListViewEx::searchIndex(float y, bool strict) const {
    const int count = static_cast<int>(_cellPositions.size()) - 1;
    int low = 0;
    int high = count - 1;
    while (high >= low) {
        const int index = low + (high - low) / 2;
        const float start = _cellPositions[static_cast<size_t>(index)] + _topMargin;
        const float end = _cellPositions[static_cast<size_t>(index) + 1] + _topMargin;
        if (y >= start && y <= end) return index;
        if (y < start) {
            high = index - 1;
        } else {
            low = index + 1;
        }
    }
    return (low <= 0 && !strict) ? 0 : -1;
}

// Flips y for top-down order, where rows count from the container's top. The layout passes strict
// as false, so the top margin stands for row 0; touches pass true, so it hits nothing.
int ListViewEx::indexFromOffset(Vec2 offset, bool strict) {
    const int count = static_cast<int>(_cellPositions.size()) - 1;
    if (count <= 0) return -1;
    if (_fillOrder == VerticalFillOrder::TOP_DOWN) {
        offset.y = getInnerContainerSize().height - offset.y;
    }
    int index = searchIndex(offset.y, strict);
    if (index == -1) return -1;
    index = std::max(0, index);
    return index > count - 1 ? -1 : index;
}

ListExItem* ListViewEx::cellAtIndex(int row) const {
    if (!_usedIndices.contains(row)) return nullptr;
    for (ListExItem* c : _cellsUsed) {
        if (c->getIdx() == row) return c;
    }
    return nullptr;
}

bool ListViewEx::IsVisiableCell(const ListExItem* cell) const {
    return std::find(_cellsUsed.begin(), _cellsUsed.end(), cell) != _cellsUsed.end();
}

ListExItem* ListViewEx::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    ListExItem* cell = _cellsFreed.front();
    _cellsFreed.pop_front();
    // The freed list's reference goes to the pool: the caller keeps the cell by using it.
    cell->autorelease();
    return cell;
}

void ListViewEx::moveCellOutOfSight(ListExItem* cell) {
    // Listeners hear first, while the cell still knows its row and sits in the container.
    if (_listDelegate) _listDelegate->tableCellWillRecycle(this, cell);
    if (_willRecycleCallback) _willRecycleCallback(this, cell);
    if (cell == _touchedCell) _touchedCell = nullptr;
    _cellsFreed.push_back(cell);
    // The freed list's reference is taken before the used list's is dropped, so the count can't
    // reach zero in between.
    cell->retain();
    auto it = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (it != _cellsUsed.end()) {
        _cellsUsed.erase(it);
        cell->release();
    }
    // Must come before reset(), which sets the row to -1.
    _usedIndices.erase(cell->getIdx());
    _cellsUsedDirty = true;
    cell->reset();
    if (cell->getParent() == getInnerContainer()) getInnerContainer()->removeChild(cell, true);
}

void ListViewEx::updateCellAtIndex(int row) {
    if (row < 0 || row >= static_cast<int>(_cellPositions.size()) - 1) return;
    // Freeing the old cell first lets the source get it back from dequeueCell() for the same row.
    if (ListExItem* old = cellAtIndex(row)) moveCellOutOfSight(old);
    ListExItem* cell = nullptr;
    if (_dataSource) {
        cell = _dataSource->tableCellAtIndex(this, row);
    } else if (_cellForRow) {
        cell = _cellForRow(this, row);
    }
    // The row stays out of _usedIndices, so the next layout that covers it asks again.
    if (!cell) return;
    cell->setAnchorPoint({0.f, 0.f});
    cell->setPosition(offsetFromIndex(row));
    cell->setIdx(row);
    if (cell->getParent() != getInnerContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(cell);
    }
    // A cell already in use must not be listed or retained twice, since leaving the list releases
    // it once.
    if (!IsVisiableCell(cell)) {
        _cellsUsed.push_back(cell);
        cell->retain();
    }
    _usedIndices.insert(row);
    _cellsUsedDirty = true;
}

void ListViewEx::scrollViewDidScroll() {
    const int count = static_cast<int>(_cellPositions.size()) - 1;
    if (count <= 0) return;
    // The recycling loops below take cells from the two ends, so the lowest row must be in front
    // and the highest at the back.
    if (_cellsUsedDirty) {
        std::sort(
            _cellsUsed.begin(), _cellsUsed.end(),
            [](const ListExItem* a, const ListExItem* b) { return a->getIdx() < b->getIdx(); });
        _cellsUsedDirty = false;
    }
    const Vec2 pos = getInnerContainerPosition();
    const float sx = getInnerContainer()->getScaleX();
    const float sy = getInnerContainer()->getScaleY();
    Vec2 start;
    Vec2 end;
    // start is the view edge nearest row 0. With a view 100 high, an unscaled container 300 high
    // at y -200 and rows of 50, top-down order gives start 300 and end 200, which flip to 0 and
    // 100: rows 0 to 2 get cells.
    if (_fillOrder == VerticalFillOrder::TOP_DOWN) {
        start = {-pos.x, _viewSize.height / sy - pos.y};
        end = {_viewSize.width / sx - pos.x, -pos.y};
    } else {
        start = {-pos.x, -pos.y};
        end = {_viewSize.width / sx - pos.x, _viewSize.height / sy - pos.y};
    }
    int startIdx = indexFromOffset(start, false);
    if (startIdx == -1) startIdx = count - 1;
    int endIdx = indexFromOffset(end, false);
    if (endIdx == -1) endIdx = count - 1;

    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIdx) {
        moveCellOutOfSight(_cellsUsed.front());
    }
    while (!_cellsUsed.empty() && _cellsUsed.back()->getIdx() > endIdx) {
        moveCellOutOfSight(_cellsUsed.back());
    }
    for (int i = startIdx; i <= endIdx; ++i) {
        if (!_usedIndices.contains(i)) updateCellAtIndex(i);
    }
    if (_listDelegate) _listDelegate->scrollViewDidScroll(this);
}

void ListViewEx::onScrollEvent(EventType type) {
    if (type == EventType::CONTAINER_MOVED) scrollViewDidScroll();
}

void ListViewEx::reloadCells() {
    // Doesn't go through moveCellOutOfSight, which would erase from _cellsUsed during this loop.
    for (ListExItem* cell : _cellsUsed) {
        if (_listDelegate) _listDelegate->tableCellWillRecycle(this, cell);
        if (_willRecycleCallback) _willRecycleCallback(this, cell);
        _cellsFreed.push_back(cell);  // takes over the used list's reference
        cell->reset();
        if (cell->getParent() == getInnerContainer()) getInnerContainer()->removeChild(cell, true);
    }
    // With the pressed cell forgotten, a finger still down from before the reload ends without a
    // tap.
    _touchedCell = nullptr;
    _usedIndices.clear();
    _cellsUsed.clear();
    _cellsUsedDirty = false;
    updateCellPositions();
    updateContentSize();
}

void ListViewEx::reloadData() {
    const float oldY = getInnerContainerPosition().y;
    const float oldHeight = getInnerContainerSize().height;
    reloadCells();
    if (oldHeight >= _viewSize.height) {
        // Keep what was at the top of the view there.
        const float newHeight = getInnerContainerSize().height;
        // Growing from 300 to 400 while at y -200 gives -300, which leaves the view's top edge as
        // far from the container's top as before.
        setInnerContainerPosition({0.f, oldY - (newHeight - oldHeight)});
    }
    // Every reload lays the rows out again, whatever the old height was.
    scrollViewDidScroll();
    updateEmptyNotice();
}

void ListViewEx::insertCellAtIndex(int row) {
    if (row < 0) return;
    reloadData();
}

void ListViewEx::removeCellAtIndex(int row) {
    if (row < 0) return;
    reloadData();
}

void ListViewEx::scrollAtItem(int row, float duration, bool attenuated) {
    const int count = static_cast<int>(_cellPositions.size()) - 1;
    // A row out of range jumps at once to offset 0, where the container's lower edge meets the
    // view's; scrollCenterAtItem ignores such a row.
    if (row < 0 || row >= count) {
        setInnerContainerPosition({0.f, 0.f});
        return;
    }
    const float height = getInnerContainerSize().height;
    const float y = -(height - _cellPositions[static_cast<size_t>(row)] + 1.f);
    startAutoScrollToDestination({0.f, y}, duration, attenuated);
}

void ListViewEx::scrollCenterAtItem(int row, float duration, bool attenuated) {
    const int count = static_cast<int>(_cellPositions.size()) - 1;
    if (row < 0 || row >= count) return;
    // Puts the row's middle at half the view's height. With a container 500 high, a row from 200
    // to 250 and a view 100 high, y is -(500 - 200 - 25 - 50) = -225.
    const float height = getInnerContainerSize().height;
    const float y = -(height - _cellPositions[static_cast<size_t>(row)] - rowSize(row).height / 2 -
                      _viewSize.height / 2);
    startAutoScrollToDestination({0.f, y}, duration, attenuated);
}

void ListViewEx::setEmptyNotice(engine::Node* notice) {
    if (notice == _emptyNoticeLabel) return;
    if (_emptyNoticeLabel) removeChild(_emptyNoticeLabel, true);
    _emptyNoticeLabel = notice;
    if (notice) {
        notice->setPosition(_viewSize.width / 2, _viewSize.height / 2);
        // Above the rows, but not scrolling with them.
        Layout::addChild(notice, 10, Node::INVALID_TAG);
    }
    updateEmptyNotice();
}

void ListViewEx::setEmptyNoticeText(const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(_emptyNoticeLabel)) {
        label->setString(text);
        label->setDimensions(_viewSize.width, 0.f);
    }
}

void ListViewEx::showEmptyNotice(bool enabled) {
    _emptyNoticeEnabled = enabled;
    updateEmptyNotice();
}

void ListViewEx::updateEmptyNotice() {
    // Goes by cells, not rows, so a source that has rows but returns no cells shows the notice
    // too.
    if (_emptyNoticeLabel) _emptyNoticeLabel->setVisible(_emptyNoticeEnabled && _cellsUsed.empty());
}

void ListViewEx::highlight(ListExItem* cell, bool on) {
    if (!cell) return;
    if (_listDelegate) {
        if (on) {
            _listDelegate->tableCellHighlight(this, cell);
        } else {
            _listDelegate->tableCellUnhighlight(this, cell);
        }
    }
    if (_highlightCallback) _highlightCallback(this, cell, on);
}

// Only the height of the point picks the row, its x isn't checked. The strict search makes both
// margins hit nothing.
ListExItem* ListViewEx::cellUnder(const Vec2& worldPoint) {
    const Vec2 p = getInnerContainer()->convertToNodeSpace(worldPoint);
    const int row = indexFromOffset(p, true);
    return row == -1 ? nullptr : cellAtIndex(row);
}

void ListViewEx::forgetTouchedCell(bool unhighlight) {
    if (_touchedCell && unhighlight) highlight(_touchedCell, false);
    _touchedCell = nullptr;
}

bool ListViewEx::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isVisibleInTree()) return false;
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    if (!claimed) return false;
    if (std::find(_activeTouches.begin(), _activeTouches.end(), touch) == _activeTouches.end()) {
        _activeTouches.push_back(touch);
    }
    if (_activeTouches.size() == 1) {
        _touchStart = touch->getLocation();
        if (ListExItem* cell = cellUnder(_touchStart)) {
            _touchedCell = cell;
            highlight(cell, true);
            _longTouchFired = false;
            scheduleOnce([this](float) { onLongTouch(); }, kLongTouchSeconds, kLongTouchKey);
        }
    } else {
        // A second finger is no tap and no long touch.
        unschedule(kLongTouchKey);
        forgetTouchedCell(true);
    }
    return true;
}

void ListViewEx::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // The limit itself still counts as holding still, as in onTouchEnded: at 10, a move of 6 by 8
    // is exactly 10 and keeps the timer running.
    if (touch->getLocation().distance(_touchStart) > _tapLimit) unschedule(kLongTouchKey);
}

// Looks the cell up again, as the list may have scrolled or reloaded since the finger went down.
void ListViewEx::onLongTouch() {
    _longTouchFired = true;
    ListExItem* cell = cellUnder(_touchStart);
    if (_touchedCell && _touchedCell != cell) highlight(_touchedCell, false);
    _touchedCell = cell;
    if (!cell) return;
    highlight(cell, false);
    if (_listDelegate) _listDelegate->tableCellLongTouched(this, cell);
    if (_longTouchedCallback) _longTouchedCallback(this, cell);
}

void ListViewEx::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    std::erase(_activeTouches, touch);
    unschedule(kLongTouchKey);
    if (!isVisibleInTree()) {
        _touchedCell = nullptr;
        ScrollView::onTouchEnded(touch, event);
        return;
    }
    if (ListExItem* cell = _touchedCell) {
        const Vec2 at = touch->getLocation();
        // Kept alive through the callbacks, which may reload the list.
        cell->retain();
        highlight(cell, false);
        // A tap needs all three: no long touch before, the finger inside the list, and an end
        // point near the start.
        if (!_longTouchFired && hitTest(at) && at.distance(_touchStart) <= _tapLimit) {
            if (_listDelegate) {
                _listDelegate->tableCellTouched(this, cell);
                _listDelegate->tableCellTouched(this, cell, cell->convertToNodeSpace(at));
            }
            if (_touchedCallback) _touchedCallback(this, cell);
        }
        cell->release();
        _touchedCell = nullptr;
    }
    ScrollView::onTouchEnded(touch, event);
}

void ListViewEx::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    std::erase(_activeTouches, touch);
    unschedule(kLongTouchKey);
    forgetTouchedCell(true);
    ScrollView::onTouchCancelled(touch, event);
}
