#include <gtest/gtest.h>

#include "_common/network/_noticeMgr.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/adsPanel.h"
#include "game/screens/appsPanel.h"
#include "game/screens/overlayMain.h"
#include "game/screens/popupAppDownload.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class promotionPanels : public screensFixture {
protected:
    void SetUp() override {
        screensFixture::SetUp();
        if (IsSkipped()) return;
        setupGameLanguages();
        gm->selectUserLanguage("en");
        _noticeMgr::getInstance()->items.clear();
    }
    void TearDown() override {
        _noticeMgr::getInstance()->items.clear();
        screensFixture::TearDown();
    }
    static void addNotice(const char* appId, int reward) {
        _noticeItem item;
        item.appId = appId;
        item.reward.amount = reward;
        _noticeMgr::getInstance()->items.push_back(item);
    }
};

TEST_F(promotionPanels, TheCountdownReadsDaysHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {90061.0, "Time left 1d 01:01:01"},
        {59.9, "Time left 00:00:59"},
        {86399.0, "Time left 23:59:59"},
        {0.5, "Expired"},
        {-10.0, "Expired"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(popupAppDownload::remainText(c.seconds), c.text) << c.seconds;
}

TEST_F(promotionPanels, BackLeavesTheInstallPopupOpenItsButtonsClose) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.game", 30);
    ASSERT_NE(overlayMain::_this, nullptr);
    popupAppDownload* popup = popupAppDownload::create(overlayMain::_this);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popupAppDownload::_this, popup);
    back();
    frames(1);
    EXPECT_EQ(popupAppDownload::_this, popup);
    EXPECT_EQ(alertBox::_this, nullptr);  // not even the question whether to quit
    popup->onClose();
    frames(1);
    EXPECT_EQ(popupAppDownload::_this, nullptr);
}

// Regression: the panel kept a pointer into the notices, which a deletion moves.
TEST_F(promotionPanels, ThePanelFindsItsNoticeByAppIdAndHidesWhenItGoes) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.one", 10);
    addNotice("com.example.two", 20);
    appsPanel* panel = appsPanel::createCustom();
    ASSERT_NE(panel, nullptr);
    main->addChild(panel, 50000);
    const std::string shown = panel->getShownAppId();
    ASSERT_FALSE(shown.empty());
    _noticeItem* notice = panel->getShownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->appId, shown);
    auto& items = _noticeMgr::getInstance()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].appId != shown) {
            items.erase(items.begin() + static_cast<long>(i));
            break;
        }
    frames(1);
    ASSERT_NE(panel->getShownNotice(), nullptr);
    EXPECT_EQ(panel->getShownNotice()->appId, shown);
    EXPECT_TRUE(panel->isVisible());
    items.clear();
    frames(1);
    EXPECT_EQ(panel->getShownNotice(), nullptr);
    EXPECT_FALSE(panel->isVisible());
}

// Regression: a video's answer after the title rebuilt its panel touched the gone panel.
TEST_F(promotionPanels, AVideoFromTheTitlePaysEvenWhenItsPanelIsGone) {
    ASSERT_NE(runMainScene(), nullptr);
    adsPanel* panel = adsPanel::createCustom();
    ASSERT_NE(panel, nullptr);
    main->addChild(panel, 50000);
    panel->removeFromParent();
    frames(1);
    EXPECT_FALSE(adsPanel::isAlive(panel));
    gm->jewelCnt = 1;
    const int savesBefore = saves;
    adsPanel::grantReward(true, panel);
    EXPECT_EQ(static_cast<long long>(gm->jewelCnt), 1 + gm->getRewardAdsCnt());
    EXPECT_GT(saves, savesBefore);
}

TEST_F(promotionPanels, TheTitleShowsThePromotionOnlyWhenRewardsAreOnAndNoPopupIsOpen) {
    ASSERT_NE(runMainScene(), nullptr);
    overlayMain* title = overlayMain::_this;
    ASSERT_NE(title, nullptr);
    title->makeAppsPanel();
    EXPECT_NE(title->getAdsPanel(), nullptr);
    EXPECT_EQ(title->getAppsPanel(), nullptr);
    addNotice("com.example.game", 30);
    pemtikCommonSvrMgr::getInstance()->appInfo.useReward = true;
    title->makeAppsPanel();
    EXPECT_EQ(title->getAdsPanel(), nullptr);
    ASSERT_NE(title->getAppsPanel(), nullptr);
    pemtikCommonSvrMgr::getInstance()->appInfo.useReward = false;
    title->makeAppsPanel();
    EXPECT_NE(title->getAdsPanel(), nullptr);
    EXPECT_EQ(title->getAppsPanel(), nullptr);
    pemtikCommonSvrMgr::getInstance()->appInfo.useReward = true;
}

}  // namespace
