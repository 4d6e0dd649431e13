/*
 * Scrolls and touches a ListViewEx and checks that it keeps cells just for the rows in view. Rows
 * is both data source and delegate: the list asks it for the count, the size and the cells, and
 * reports touches, which end up in log as short strings. The tests compare the indices the list
 * says it uses with those worked out from the cells' positions. Rows run from the top down while y
 * points up, so scrolling towards later rows raises the container's y, from 450 minus its height
 * at the top to 0 at the end.
 */
#include "_common/ui/ListViewEx.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "_common/ui/ListExItem.h"
#include "_common/ui/ListViewExDataSource.h"
#include "_common/ui/ListViewExDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;

// Rows of 100 units; records what the list asks and reports.
class Rows : public ListViewExDataSource, public ListViewExDelegate {
public:
    int count = 200;
    // Counts cells that had to be made because none could be reused, which is how the tests
    // measure recycling.
    int created = 0;
    std::vector<std::string> log;

    Size cellSizeForTable(ListViewEx*) override { return {300.f, 100.f}; }
    int numberOfCellsInTableView(ListViewEx*) override { return count; }
    // Takes a freed cell if the list has one and creates a cell otherwise. The index is not used
    // or stored here, so what getIdx() returns later does not come from this method.
    ListExItem* tableCellAtIndex(ListViewEx* table, int) override {
        ListExItem* cell = table->dequeueCell();
        if (!cell) {
            cell = ListExItem::create();
            cell->setContentSize({300.f, 100.f});
            ++created;
        }
        return cell;
    }
    void tableCellTouched(ListViewEx*, ListExItem* cell) override {
        log.push_back("tap " + std::to_string(cell->getIdx()));
    }
    void tableCellTouched(ListViewEx*, ListExItem* cell, const Vec2& p) override {
        // Logs the height of the touch within the cell, cut to a whole number.
        log.push_back("tap@ " + std::to_string(cell->getIdx()) + " " + std::to_string(int(p.y)));
    }
    void tableCellLongTouched(ListViewEx*, ListExItem* cell) override {
        log.push_back("long " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(ListViewEx*, ListExItem* cell) override {
        log.push_back("on " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(ListViewEx*, ListExItem* cell) override {
        log.push_back("off " + std::to_string(cell->getIdx()));
    }
};

class ListViewExTest : public enginetest::UiTest {
protected:
    // A 300 x 450 list with its bottom-left corner at (0, 0).
    ListViewEx* makeList() {
        ListViewEx* list = ListViewEx::create();
        list->setAnchorPoint({0.f, 0.f});
        list->setViewSize({300.f, 450.f});
        list->setDataSource(&rows);
        list->setDelegate(&rows);
        // With inertia the list could keep moving after the finger lifts, and the rows in view
        // would depend on how many frames ran.
        list->setInertiaScrollEnabled(false);
        scene->addChild(list);
        // This fills the list with cells, so the view size and the data source have to be set
        // before it.
        list->reloadData();
        return list;
    }

    // The rows whose cells show inside the view, from the cells' own positions.
    static std::set<int> rowsOnScreen(ListViewEx* list) {
        std::set<int> on;
        for (engine::Node* n : list->getInnerContainer()->getChildren()) {
            auto* cell = dynamic_cast<ListExItem*>(n);
            if (!cell) continue;
            // Cell positions are relative to the container, so adding the container's own position
            // gives the height within the view.
            const float y = n->getPositionY() + list->getInnerContainerPosition().y;
            // A row counts if it overlaps the range 0..450. One that merely touches an edge is
            // out, which matches what the list is expected to use.
            if (y < 450.f && y + 100.f > 0.f) on.insert(cell->getIdx());
        }
        return on;
    }

    Rows rows;
};

TEST_F(ListViewExTest, OnlyVisibleRowsHaveCellsAndScrollingRecyclesThem) {
    ListViewEx* list = makeList();
    // Row 0 at the top: rows 0..4 intersect the 450-unit view.
    EXPECT_EQ(list->getUsedIndices(), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rowsOnScreen(list), (std::set<int>{0, 1, 2, 3, 4}));
    ASSERT_NE(list->cellAtIndex(0), nullptr);
    EXPECT_FLOAT_EQ(list->cellAtIndex(0)->getPositionY() + list->getInnerContainerPosition().y,
                    350.f);
    // Row 7 exists in the data but is out of view, so it has no cell.
    EXPECT_EQ(list->cellAtIndex(7), nullptr);

    const int before = rows.created;
    // Drag up by 260: rows 2..7 are in sight, 0 and 1 were freed and reused first.
    down(150.f, 50.f);
    move(150.f, 200.f);
    move(150.f, 310.f);
    up(150.f, 310.f);
    // The view now covers 260 to 710 from the top, which cuts through rows 2 and 7 and makes six
    // rows instead of five.
    EXPECT_EQ(list->getUsedIndices(), (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rowsOnScreen(list), (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rows.created - before, 1);  // three rows arrived, two freed cells were reused
    // Every cell ever created is either in use or waiting to be reused, so none is lost.
    EXPECT_EQ(list->getUsedCellCount() + list->getFreedCellCount(), size_t(rows.created));

    // All the way to the end and back never needs more than a screenful plus one.
    for (int i = 0; i < 60; ++i) {
        // Each pass drags 350 units. Sixty passes make 21000, more than the 20000 - 450 = 19550
        // the list can scroll, so the end is reached.
        down(150.f, 50.f);
        move(150.f, 400.f);
        up(150.f, 400.f);
    }
    EXPECT_EQ(*list->getUsedIndices().rbegin(), 199);
    EXPECT_LE(rows.created, 6);
    EXPECT_LE(list->getUsedCellCount(), 6u);
}

TEST_F(ListViewExTest, FreedCellsAreReusedOldestFirst) {
    ListViewEx* list = makeList();
    ListExItem* first = list->cellAtIndex(0);
    ListExItem* second = list->cellAtIndex(1);
    // Scroll by exactly two rows: row 0 and then row 1 leave, rows 5 and 6 arrive.
    list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2{0.f, 200.f});
    // Row 0 was freed before row 1, so the first new row gets its cell. Handing out the latest
    // freed cell first would swap these two.
    EXPECT_EQ(list->cellAtIndex(5), first);
    EXPECT_EQ(list->cellAtIndex(6), second);
    EXPECT_EQ(first->getIdx(), 5);
}

TEST_F(ListViewExTest, ReloadKeepsTheVisibleRowsInPlaceEveryTime) {
    ListViewEx* list = makeList();
    // The view covers 1030 to 1480 from the top, which is rows 10 to 14.
    list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2{0.f, 1030.f});
    const std::set<int> shown = list->getUsedIndices();
    EXPECT_EQ(shown, (std::set<int>{10, 11, 12, 13, 14}));
    const float y = list->getInnerContainerPosition().y;
    // Several reloads in a row, since a small shift in each of them would add up and show.
    for (int reload = 0; reload < 3; ++reload) {
        list->reloadData();
        EXPECT_EQ(list->getUsedIndices(), shown) << "reload " << reload;
        EXPECT_EQ(rowsOnScreen(list), shown) << "reload " << reload;
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, y);
    }
    // More rows below: what was on top stays on top.
    rows.count = 250;
    // Fifty more rows make the container 5000 units taller, so its y has to change for the same
    // rows to stay in view. For that reason the indices are compared here and not y.
    list->reloadData();
    EXPECT_EQ(list->getUsedIndices(), shown);
}

TEST_F(ListViewExTest, AShortListStartsAtTheTopWithItsMargins) {
    rows.count = 2;
    // Built by hand instead of with makeList, so that the margins are in place before the first
    // reload.
    ListViewEx* list = ListViewEx::create();
    list->setAnchorPoint({0.f, 0.f});
    list->setViewSize({300.f, 450.f});
    list->setDataSource(&rows);
    list->setTopMargin(30.f);
    list->setBottomMargin(20.f);
    scene->addChild(list);
    list->reloadData();
    // The second reload checks that the margins are not added twice.
    list->reloadData();
    // Two rows of 100 plus margins of 30 and 20, less than the view's height of 450.
    EXPECT_FLOAT_EQ(list->getTotalHeight(), 250.f);
    ASSERT_NE(list->cellAtIndex(0), nullptr);
    ASSERT_NE(list->cellAtIndex(1), nullptr);
    // Row 0's top sits just under the top margin.
    EXPECT_FLOAT_EQ(list->cellAtIndex(0)->getPositionY() + list->getInnerContainerPosition().y,
                    450.f - 30.f - 100.f);
    EXPECT_FLOAT_EQ(list->cellAtIndex(1)->getPositionY() + list->getInnerContainerPosition().y,
                    450.f - 30.f - 200.f);

    ASSERT_NE(list->getEmptyNotice(), nullptr);
    // The list has a notice of its own, which stays hidden while there are rows and appears after
    // a reload that finds none.
    EXPECT_FALSE(list->getEmptyNotice()->isVisible());
    list->setEmptyNoticeText("Nothing here yet");
    rows.count = 0;
    list->reloadData();
    EXPECT_TRUE(list->getEmptyNotice()->isVisible());
    auto* notice = engine::Node::create();
    // A notice supplied from outside must follow the same rule, shown for no rows and hidden again
    // once there are three.
    list->setEmptyNotice(notice);
    list->reloadData();
    EXPECT_EQ(list->getUsedCellCount(), 0u);
    EXPECT_TRUE(notice->isVisible());
    rows.count = 3;
    list->reloadData();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ListViewExTest, TapWithinTheLimitScrollBeyondItUnhighlights) {
    ListViewEx* list = makeList();
    // Row 1 spans y 250..350 on screen; the 10-unit move scrolls it up by 10 as well.
    down(100.f, 300.f);
    move(100.f, 310.f);
    up(100.f, 310.f);
    // The row moved up with the finger, so the lift at 310 is still 50 above the cell's lower
    // edge, now at 260. The highlight goes off before the tap is reported.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1", "off 1", "tap 1", "tap@ 1 50"}));

    rows.log.clear();
    down(100.f, 300.f);
    move(100.f, 311.f);
    up(100.f, 311.f);
    // Moved 11 units: no tap, and the cell is not left highlighted.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1", "off 1"}));
    (void)list;
}

TEST_F(ListViewExTest, LongTouchTwoFingersAndTouchesOffTheList) {
    makeList();
    down(100.f, 300.f);
    // After 59 frames the long touch is still to come, and two more frames bring it.
    frames(59);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1"}));
    frames(2);
    up(100.f, 300.f);
    // The lift after a long touch gives no tap. The row is unhighlighted twice, so a delegate must
    // cope with an "off" that has no "on" before it.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1", "off 1", "long 1", "off 1"}));

    rows.log.clear();
    down(100.f, 300.f, 1);
    // A second finger ends the press of the first: row 1 loses its highlight, and neither a long
    // touch nor a tap follows, however long both stay down.
    down(150.f, 100.f, 2);
    frames(90);
    up(100.f, 300.f, 1);
    up(150.f, 100.f, 2);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1", "off 1"}));

    rows.log.clear();
    down(100.f, 300.f);
    // A cancelled touch takes the highlight away and reports no tap.
    cancel(100.f, 300.f);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"on 1", "off 1"}));

    rows.log.clear();
    down(100.f, 500.f);  // above the list
    up(100.f, 500.f);
    EXPECT_TRUE(rows.log.empty());
}

TEST_F(ListViewExTest, LeavingTheSceneKeepsTheScrollPositionForTheNextSizing) {
    ListViewEx* list = makeList();
    // Holds the list while it is out of the scene, where it might otherwise lose its last owner.
    // The release at the end balances this.
    list->retain();
    list->setInnerContainerPosition(list->getInnerContainerPosition() + Vec2{0.f, 730.f});
    const Vec2 where = list->getInnerContainerPosition();
    list->removeFromParentAndCleanup(false);
    // -19550 is 450 - 20000, the position with row 0 at the top. The next setViewSize must bring
    // back the position the list had when it left the scene, not this one.
    list->setInnerContainerPosition({0.f, -19550.f});
    list->setViewSize({300.f, 450.f});
    EXPECT_EQ(list->getInnerContainerPosition(), where);
    list->release();
}

TEST_F(ListViewExTest, ScrollToRowsStaysInRange) {
    ListViewEx* list = makeList();
    list->scrollCenterAtItem(100, 0.f, false);
    // Row 100's middle (content y from the top 10050) sits in the middle of the view.
    const float height = list->getInnerContainerSize().height;
    // Adding the height gives the container's top edge within the view. The row's middle lies 100
    // * 100 + 50 = 10050 below that edge and should land at 225, half of 450.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y + height - 10050.f, 225.f);
    list->scrollAtItem(0, 0.f, false);
    // The container's top edge meets the top of the view, the furthest it can go in this
    // direction.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 450.f - height);
    EXPECT_TRUE(list->getUsedIndices().contains(0));
    // Row 500 lies beyond the last row, 199, so the list stops at its lower end, where the
    // container's y is 0.
    list->scrollAtItem(500, 0.f, false);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
}

}  // namespace
