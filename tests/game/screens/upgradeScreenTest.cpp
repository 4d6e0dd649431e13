/*
 * Checks the upgrade list and its buy button against the live item data. Tests of the list open
 * the screen through the game manager, fetch cells by row and call their handlers directly, then
 * compare labels, balance, item level and save count. Tests of the button create one without the
 * list, since its price, text and scale depend on what it showed before. Item levels and the jewel
 * balance live in shared managers, so a purchase made through a cell is visible there.
 */
#include <gtest/gtest.h>

#include "_common/ui/ListViewEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/jewelLabel.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "game/progress/itemManager.h"
#include "game/screens/freeAdsCell.h"
#include "game/screens/overlayUpgrade.h"
#include "game/screens/screenKit.h"
#include "game/screens/upgradeBtn.h"
#include "game/screens/upgradeCell.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class upgradeScreen : public screensFixture {
protected:
    // Gives null when the main scene does not start or the current overlay is of another type, so
    // callers assert the result before using it. The ten frames run between the push and the
    // lookup.
    overlayUpgrade* open() {
        if (!runMainScene()) return nullptr;
        gm->pushScene(SCENE_UPGRADE);
        frames(10);
        return dynamic_cast<overlayUpgrade*>(gm->curOverlay());
    }
    // Takes a list row, not an item index: row 0 is the free row, so row 1 shows items[0].
    upgradeCell* row(overlayUpgrade* screen, int r) {
        return dynamic_cast<upgradeCell*>(screen->getListView()->cellAtIndex(r));
    }
};

TEST_F(upgradeScreen, RowZeroIsTheFreeRowAndEveryItemFollows) {
    overlayUpgrade* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getListView()->getRowCount(), 6);
    upgradeCell* free = row(screen, 0);
    upgradeCell* first = row(screen, 1);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(free->getAdsRow(), nullptr);
    EXPECT_FALSE(free->getRowBox()->isVisible());
    // A cell that has only shown an item has no ads row at all, while one that showed the free row
    // keeps it and hides it. Code handling cells must expect both null and hidden.
    EXPECT_EQ(first->getAdsRow(), nullptr);
    EXPECT_EQ(first->getLevelLabel()->getString(), "Lv 1");
    // A recycled cell switches between the free row and an item row completely.
    free->resetData(3);
    EXPECT_TRUE(free->getRowBox()->isVisible());
    EXPECT_FALSE(free->getAdsRow()->isVisible());
    EXPECT_EQ(free->getLevelLabel()->getString(), "Lv 1");
    free->resetData(0);
    EXPECT_FALSE(free->getRowBox()->isVisible());
    EXPECT_TRUE(free->getAdsRow()->isVisible());
    // A short list gets a bottom margin that makes it just taller than the view.
    EXPECT_FLOAT_EQ(screen->getListView()->getTotalHeight(), gm->winSize().height + 10.f);
}

TEST_F(upgradeScreen, BuyingSpendsTheExactPriceLevelsUpAndSaves) {
    overlayUpgrade* screen = open();
    ASSERT_NE(screen, nullptr);
    // A reference, so the level read after the click is the one the purchase raised. The price is
    // copied first, because it belongs to the level before the purchase.
    ITEM_DATA& item = itemManager::getInstance()->items[0];
    const int price = item.getCurNeedJewel();
    gm->setJewelCnt(price);  // a balance equal to the price is enough
    // The balance was changed behind the screen's back, so the rows are refreshed before the
    // button's look is checked.
    screen->refreshTable();
    upgradeCell* cell = row(screen, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getActionButton()->getPriceLabel()->getScale(), 0.7f);
    EXPECT_TRUE(cell->getActionButton()->getOutlineBox()->isVisible());
    const int savesBefore = saves;
    cell->onClickUpgrade();
    EXPECT_EQ(gm->jewelCnt(), 0);
    EXPECT_EQ(static_cast<int>(item.level), 2);
    EXPECT_GT(saves, savesBefore);
    EXPECT_EQ(cell->getLevelLabel()->getString(), "Lv 2");
    // Now too poor: an alert, nothing spent or raised.
    cell->onClickUpgrade();
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessageKey(), "MSG_UPGRADE_NOT_ENOUGH_JEWEL");
    EXPECT_EQ(static_cast<int>(item.level), 2);
    alertBox::_this->onClick(alertBox::BTN_YES);
    EXPECT_EQ(gm->curScene(), SCENE_SHOP);
}

// Regression: the max branch hid the price, and a recycled row showing an item with levels
// left kept it hidden.
TEST_F(upgradeScreen, APriceComesBackAfterTheButtonShowedMax) {
    ASSERT_NE(runMainScene(false), nullptr);
    upgradeBtn* button = upgradeBtn::create(false);
    ASSERT_NE(button, nullptr);
    // A copy, so raising it to the top level leaves the shared item untouched for other tests.
    ITEM_DATA top = itemManager::getInstance()->items[0];
    top.level = static_cast<int>(top.maxLevel);
    button->reset(top);
    EXPECT_FALSE(button->getPriceLabel()->isVisible());
    EXPECT_EQ(button->getTextLabel()->getString(), screenKit::text("BTN_MAX"));
    gm->setJewelCnt(1000000);
    // The same button must be reused here: a new one would never have hidden its price, and the
    // test would prove nothing.
    button->reset(itemManager::getInstance()->items[1]);
    EXPECT_TRUE(button->getPriceLabel()->isVisible());
    EXPECT_TRUE(button->getOutlineBox()->isVisible());
    EXPECT_EQ(button->getTextLabel()->getString(), screenKit::text("BTN_UPGRADE"));
}

TEST_F(upgradeScreen, ColoursKeepTheirShareOfTheDistanceFromWhite) {
    const struct {
        engine::Color3B in;
        float rate;
        engine::Color3B out;
    } cases[] = {
        {{0, 0, 0}, 0.f, {255, 255, 255}},
        {{10, 100, 200}, 1.f, {10, 100, 200}},
        {{0, 128, 255}, 0.3f, {178, 216, 255}},
    };
    // Each channel is 255 - (255 - c) * rate with the fraction dropped. At rate 0.3, 0 gives 178.5
    // and so 178, 128 gives 216.9 and so 216, and 255 stays 255.
    for (const auto& c : cases) EXPECT_EQ(upgradeBtn::getColorWithRate(c.in, c.rate), c.out);
}

TEST_F(upgradeScreen, LongButtonTextsWrapAndStopShrinkingAtTheFloor) {
    ASSERT_NE(runMainScene(false), nullptr);
    upgradeBtn* button = upgradeBtn::create(false);
    ASSERT_NE(button, nullptr);
    button->getTextLabel()->setString(std::string(400, 'W'));
    button->resetTextScale();
    EXPECT_FLOAT_EQ(button->getTextLabel()->getDimensions().width, upgradeBtn::TEXT_WIDTH);
    // Only the font size has a floor here; the small allowance absorbs float rounding.
    EXPECT_GE(button->getTextLabel()->getSystemFontSize(),
              gm->getFontSize(upgradeBtn::MIN_WRAPPED_SIZE) - 0.01f);
    // A short text after the long one must undo both effects: the scale returns to 1 and the wrap
    // width to 0, which means no wrapping.
    button->getTextLabel()->setString("OK");
    button->resetTextScale();
    EXPECT_FLOAT_EQ(button->getTextLabel()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(button->getTextLabel()->getDimensions().width, 0.f);
}

}  // namespace
