#include <gtest/gtest.h>

#include <string>

#include "_common/ui/ListViewEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/flow/gameCustomization.h"
#include "game/progress/itemManager.h"
#include "game/progress/paidInstalls.h"
#include "game/screens/freeAdsCell.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/overlayMain.h"
#include "game/screens/overlayUpgrade.h"
#include "game/screens/upgradeBtn.h"
#include "game/screens/upgradeCell.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class shownJewels : public screensFixture {
protected:
    void SetUp() override {
        screensFixture::SetUp();
        if (IsSkipped()) return;
        jewelLabel::setBalanceSource([] { return GameManager::getInstance()->jewelCnt(); });
    }
    void TearDown() override {
        if (gm) gm->toasts().clear();  // the next test starts with no word waiting
        jewelLabel::setBalanceSource(nullptr);
        screensFixture::TearDown();
    }
    static std::string counter(jewelShopBtn* button) {
        if (!button || !button->getCountLabel()) return "?";
        return button->getCountLabel()->getNumberLabel()->getString();
    }
};

// Regression: a video that paid after the shop it was started from had closed left the title's
// counter at the old balance.
TEST_F(shownJewels, AVideoRewardLandingAfterItsScreenClosedShowsOnTheTitle) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_SHOP);
    frames(5);
    freeAdsCell* row = freeAdsCell::_this;
    ASSERT_NE(row, nullptr);
    gm->popScene();
    frames(2);
    ASSERT_NE(overlayMain::_this, nullptr);
    EXPECT_EQ(counter(overlayMain::_this->getJewelButton()), "0");
    freeAdsCell::grantReward(true, row);
    const std::string paid = std::to_string(gm->getRewardAdsCnt());
    EXPECT_EQ(counter(overlayMain::_this->getJewelButton()), paid);
}

// Regression: an install reward paid on the return to the foreground while the upgrades were
// open left their counter at 0 and their rows unaffordable, and arrived with no word.
TEST_F(shownJewels, AnInstallRewardShowsOnTheOpenUpgradesWithAToast) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_UPGRADE);
    frames(10);
    auto* screen = dynamic_cast<overlayUpgrade*>(gm->curOverlay());
    ASSERT_NE(screen, nullptr);
    auto* cell = dynamic_cast<upgradeCell*>(screen->getListView()->cellAtIndex(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->getActionButton()->getOutlineBox()->isVisible()) << "unaffordable at 0";
    const int price = itemManager::getInstance()->items[0].getCurNeedJewel();
    ASSERT_GT(price, 0);
    const int savesBefore = saves;
    const size_t toasts = gm->toasts().getQueue().size();
    *paidInstalls::getInstance() = paidInstalls();

    grantInstallReward("com.example.reward", price);
    EXPECT_EQ(counter(screen->getJewelButton()), std::to_string(price));
    EXPECT_TRUE(cell->getActionButton()->getOutlineBox()->isVisible()) << "affordable now";
    EXPECT_GT(saves, savesBefore);
    ASSERT_EQ(gm->toasts().getQueue().size(), toasts + 1);
    EXPECT_EQ(gm->toasts().getQueue().back().text, "+" + std::to_string(price) + " Jewels");

    grantInstallReward("com.example.damaged", 0);  // a damaged amount pays nothing and says nothing
    EXPECT_EQ(gm->toasts().getQueue().size(), toasts + 1);
    grantInstallReward("com.example.reward", price);  // paid already: nothing again
    EXPECT_EQ(counter(screen->getJewelButton()), std::to_string(price));
    EXPECT_EQ(gm->toasts().getQueue().size(), toasts + 1);
    *paidInstalls::getInstance() = paidInstalls();
}

// A label showing `text` anywhere under `node`.
bool shows(const engine::Node* node, const std::string& text) {
    for (const engine::Node* child : node->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if ((label && label->getString() == text) || shows(child, text)) return true;
    }
    return false;
}

// Regression: a reward paid while the intro was still up was told on the intro, which the main
// scene then replaced before anyone could read it.
TEST_F(shownJewels, AnInstallRewardPaidBeforeTheTitleIsToldOnTheTitle) {
    const auto told = [this] {
        for (const auto& toast : gm->toasts().getQueue())
            if (toast.text == "+7 Jewels") return true;
        return shows(director->getRunningScene(), "+7 Jewels");
    };
    engine::Scene* intro = engine::Scene::create();
    intro->addChild(engine::Node::create());
    director->runWithScene(intro);
    frames(1);
    grantInstallReward("com.example.early", 7);
    frames(3);
    EXPECT_FALSE(told()) << "not on the intro, which goes";
    ASSERT_NE(runMainScene(), nullptr);
    frames(3);
    EXPECT_TRUE(told());
}

}  // namespace
