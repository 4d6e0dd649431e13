/*
 * Drives the skin list on top of a running main scene: what its rows hold, how much it paints,
 * what taps do and where it opens. Row 0 holds no skins; row r from 1 on holds three, starting at
 * skin (r - 1) * 3. A skin whose needed jewels are 0 or less counts as unlocked. The fixture
 * resets the skin manager for each test, so unlocks and the current skin are set before the screen
 * is opened, which then builds its cells from them.
 */
#include <gtest/gtest.h>

#include "_common/ui/ListViewEx.h"
#include "engine/backend/NullRenderer.h"
#include "engine/scene/CachedNode.h"
#include "engine/scene/Sprite.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/skinManager.h"
#include "game/screens/overlaySkin.h"
#include "game/screens/skinLineCell.h"
#include "game/screens/skinOneCell.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class skinScreen : public screensFixture {
protected:
    // Call it after the skins are set up. The ten frames let the pushed screen appear and its list
    // fill; the result is null if the scene did not start or another overlay is on top.
    overlaySkin* open() {
        if (!runMainScene()) return nullptr;
        gm->pushScene(SCENE_SKIN);
        frames(10);
        return dynamic_cast<overlaySkin*>(gm->curOverlay());
    }
    // Gives null when the list has no such cell at hand, so callers check it before use.
    skinLineCell* row(overlaySkin* screen, int r) {
        return dynamic_cast<skinLineCell*>(screen->getListView()->cellAtIndex(r));
    }
    // The centre of skin cell i of a row, in the row's coordinates.
    static engine::Vec2 cellPoint(skinLineCell* line, int i) {
        // The cell's rectangle is in the holder's coordinates while clickTest expects the row's,
        // so the point travels through world space from one to the other.
        const engine::Rect r = line->getSkinCell(i)->getCellRect();
        const engine::Vec2 inHolder{r.getMidX(), r.getMidY()};
        return line->convertToNodeSpace(line->getHolder()->convertToWorldSpace(inHolder));
    }
};

TEST_F(skinScreen, EighteenRowsHoldAllSkinsWithDemoSnakesForTheUnlocked) {
    // Skin 0 is open from the start; this opens skin 1 as well, which leaves skin 2 as the locked
    // one in the first row.
    skinManager::getInstance()->needJewel[1] = 0;
    overlaySkin* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getListView()->getRowCount(), 18);
    skinLineCell* first = row(screen, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getSkinCell(0)->getDemoSnakes(), nullptr);
    EXPECT_EQ(skinOneCell::_checkedSkinCell, first->getSkinCell(0));
    EXPECT_NE(first->getSkinCell(1)->getDemoSnakes(), nullptr);
    EXPECT_EQ(first->getSkinCell(2)->getDemoSnakes(), nullptr);
    EXPECT_TRUE(first->getSkinCell(2)->getLockBlock()->isVisible());
    screen->getListView()->setContentOffset({0.f, 0.f});  // the bottom of the list
    // Called by hand after the jump, so that the list brings in the rows for the new offset before
    // the last one is asked for.
    screen->getListView()->scrollViewDidScroll();
    frames(2);
    skinLineCell* last = row(screen, 17);
    ASSERT_NE(last, nullptr);
    // Row 17 starts at (17 - 1) * 3 = 48 and ends at 50, so there are 51 skins, numbered from 0.
    EXPECT_EQ(last->getSkinCell(0)->getSkinNo(), 48);
    EXPECT_EQ(last->getSkinCell(2)->getSkinNo(), 50);
}

// A locked skin's block, its gloss and its outlined price lay three to twenty layers over most
// of the screen; drawn once into one picture, the list at rest fills little more than the
// screen.
TEST_F(skinScreen, ALockedSkinIsPaintedOnceAndTheListFillsLittleMoreThanTheScreen) {
    engine::NullRenderer r;
    r.setDesignResolution({640.f, 1136.f}, engine::Rect(0.f, 0.f, 640.f, 1136.f), {640.f, 1136.f});
    // Set before the screen opens, so that the first painting of the covers is counted too.
    director->setRenderer(&r);
    overlaySkin* screen = open();
    ASSERT_NE(screen, nullptr);
    skinLineCell* line = row(screen, 2);
    ASSERT_NE(line, nullptr);
    skinOneCell* locked = line->getSkinCell(1);
    ASSERT_TRUE(locked->getLockBlock()->isVisible());
    const uint64_t painted = locked->getLockCover()->getPaintCount();
    EXPECT_GE(painted, 1u);
    frames(5);
    // The count stays the same over five more frames: the cover's stored picture is reused, not
    // painted again.
    EXPECT_EQ(locked->getLockCover()->getPaintCount(), painted);
    // The screen has 727,040 pixels and the limit is 872,448, which leaves a fifth of a screen for
    // everything that overlaps.
    EXPECT_LE(r.getPixelsFilled(), 1.2 * 640.0 * 1136.0) << r.getPixelsFilled() / (640.0 * 1136.0);
    // The renderer is a local, while the director lives on into TearDown, so it must be detached
    // before it goes out of scope.
    director->setRenderer(nullptr);
}

// clickTest handles the tap and returns whether the screen should close: false after selecting,
// buying or being refused, true only for the skin already selected.
TEST_F(skinScreen, TapsSelectBuyAndCloseOnTheSelectedSkin) {
    skinManager* skins = skinManager::getInstance();
    skins->needJewel[1] = 0;
    overlaySkin* screen = open();
    ASSERT_NE(screen, nullptr);
    skinLineCell* line = row(screen, 1);
    ASSERT_NE(line, nullptr);
    // Another unlocked skin: the frame moves, the screen stays.
    EXPECT_FALSE(line->clickTest(cellPoint(line, 1)));
    EXPECT_EQ(static_cast<int>(skins->curSkinNo), 1);
    EXPECT_EQ(skinOneCell::_checkedSkinCell, line->getSkinCell(1));
    // A locked one without the jewels: the alert, nothing changes.
    const long long price = skins->getNeedJewelForOpen(2);
    ASSERT_GT(price, 0);
    // One jewel short is the tightest case that must still be refused.
    gm->setJewelCnt(price - 1);
    EXPECT_FALSE(line->clickTest(cellPoint(line, 2)));
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessageKey(), "MSG_SKIN_NOT_ENOUGH_JEWEL");
    alertBox::_this->onClick(alertBox::BTN_NO);
    EXPECT_EQ(static_cast<int>(skins->curSkinNo), 1);
    // With them: bought, unlocked, selected, saved.
    gm->setJewelCnt(price);
    const int savesBefore = saves;
    EXPECT_FALSE(line->clickTest(cellPoint(line, 2)));
    // The balance was exactly the price, so a full payment leaves nothing.
    EXPECT_EQ(gm->jewelCnt(), 0);
    EXPECT_LE(skins->getNeedJewelForOpen(2), 0);
    EXPECT_EQ(static_cast<int>(skins->curSkinNo), 2);
    // The cell changes in place: the same row now shows snakes where the lock was, without the
    // screen being reopened.
    EXPECT_NE(line->getSkinCell(2)->getDemoSnakes(), nullptr);
    EXPECT_GT(saves, savesBefore);
    // The selected skin again closes the screen, once, even when tapped twice.
    EXPECT_TRUE(line->clickTest(cellPoint(line, 2)));
    // Closing goes through the screen's own touch handler. Both taps arrive before a frame has
    // passed, so the second finds the screen still there and must not pop again.
    screen->tableCellTouched(screen->getListView(), line, cellPoint(line, 2));
    screen->tableCellTouched(screen->getListView(), line, cellPoint(line, 2));
    seconds(0.3f);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_TRUE(gm->sceneStack().empty());
    // This static pointer has to be cleared along with the screen, or it would refer to a
    // destroyed cell.
    EXPECT_EQ(skinOneCell::_checkedSkinCell, nullptr);
}

TEST_F(skinScreen, TheListOpensOnTheRowOfTheCurrentSkin) {
    skinManager::getInstance()->needJewel[7] = 0;
    // Skin 7 lies in row 7 / 3 + 1 = 3 at place 7 % 3 = 1. The row is asked for without scrolling,
    // so the list itself must have brought it in.
    skinManager::getInstance()->curSkinNo = 7;
    overlaySkin* screen = open();
    ASSERT_NE(screen, nullptr);
    skinLineCell* line = row(screen, 3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(skinOneCell::_checkedSkinCell, line->getSkinCell(1));
}

}  // namespace
