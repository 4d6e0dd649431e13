/*
 * Exercises the app-install promotion on the title: its panel, the download popup behind it, and
 * the ads panel shown in its place. The tests push notices straight into the notice manager and
 * switch useReward by hand, then let the title build its panel or create the popup themselves.
 * Results are read through the screens' _this pointers and getters after a frame or two, because
 * removals and visibility changes are checked only once the main loop has run. The managers are
 * singletons that outlive a test, so the notices are cleared both before and after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "_common/network/_noticeMgr.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/text/Label.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/adsPanel.h"
#include "game/screens/appsPanel.h"
#include "game/screens/helpPopup.h"
#include "game/screens/overlayMain.h"
#include "game/screens/popupAppDownload.h"
#include "tests/game/screens/screensFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class promotionPanels : public screensFixture {
protected:
    // A skip inside the base SetUp returns only from that function, so it has to be asked about
    // here; going on would use gm while it is still null.
    void SetUp() override {
        screensFixture::SetUp();
        if (IsSkipped()) return;
        // The notices are saved as they change: each test keeps them in a folder of its own.
        savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        // The redirect comes before the languages are set up and the notices cleared, so anything
        // those steps write lands in the test's folder.
        engine::FileUtils::getInstance()->setWritablePath(folder.file("data/"));
        setupGameLanguages();
        gm->selectUserLanguage("en");
        _noticeMgr::getInstance()->items.clear();
    }
    // This also runs after a skipped test. The path is restored last, so anything saved while the
    // screens are torn down still goes to the temporary folder.
    void TearDown() override {
        _noticeMgr::getInstance()->items.clear();
        screensFixture::TearDown();
        if (!savedWritable.empty())
            engine::FileUtils::getInstance()->setWritablePath(savedWritable);
    }
    // A member rather than a local of SetUp, so the folder outlives TearDown, which moves the
    // writable path away from it first.
    testsupport::TempFolder folder;
    std::string savedWritable;
    // Fills in only the app id and the reward amount; the other fields keep their defaults. The
    // item goes directly into the list, past whatever the manager does when notices arrive.
    static void addNotice(const char* appId, int reward) {
        _noticeItem item;
        item.appId = appId;
        item.reward.amount = reward;
        _noticeMgr::getInstance()->items.push_back(item);
    }
};

// 90061 seconds is 86400 + 3600 + 60 + 1, hence one day and 01:01:01. The day part is left out
// below 86400 seconds, fractions are cut rather than rounded (59.9 reads 59), and less than one
// whole second already counts as expired.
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

// The fixture sets the help flag to true so that taps in other tests are not caught by the help;
// false makes this player a new one.
TEST_F(promotionPanels, TheFirstRunHelpCoversThePanel) {
    // Regression: the panel was drawn over the first-run help, undimmed and still tappable: a
    // tap on it opened the install popup over the help.
    gm->setShowHelp(false);
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.game", 30);
    // Rewards have to be on, and the notice listed, before makeAppsPanel runs; with rewards off it
    // builds the ads panel and getAppsPanel returns null.
    pemtikCommonSvrMgr::getInstance()->appInfo.useReward = true;
    ASSERT_NE(overlayMain::_this, nullptr);
    overlayMain::_this->makeAppsPanel();
    appsPanel* panel = overlayMain::_this->getAppsPanel();
    ASSERT_NE(panel, nullptr);
    frames(2);
    tap(320.f, 400.f);  // a new player's first tap opens the help
    frames(2);
    ASSERT_NE(helpPopup::_this, nullptr);
    EXPECT_GT(helpPopup::_this->getLocalZOrder(), panel->getLocalZOrder());
    // The tap goes to the centre of the panel, which now lies under the help. The popup's _this
    // staying null shows that the touch did not get through.
    tapNode(panel);
    frames(2);
    EXPECT_EQ(popupAppDownload::_this, nullptr);
    // The flag sits in a singleton and would otherwise carry over into the next test.
    pemtikCommonSvrMgr::getInstance()->appInfo.useReward = false;
}

TEST_F(promotionPanels, BackLeavesTheInstallPopupOpenItsButtonsClose) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.game", 30);
    ASSERT_NE(overlayMain::_this, nullptr);
    popupAppDownload* popup = popupAppDownload::create(overlayMain::_this);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popupAppDownload::_this, popup);
    // The key goes through the view as a press and a release, so it takes the same route as a real
    // Back key and could reach the title below the popup.
    back();
    frames(1);
    EXPECT_EQ(popupAppDownload::_this, popup);
    EXPECT_EQ(alertBox::_this, nullptr);  // not even the question whether to quit
    popup->onClose();
    frames(1);
    EXPECT_EQ(popupAppDownload::_this, nullptr);
}

// Regression: a message that wraps to three lines (English, Russian) reached down onto the
// Download button.
TEST_F(promotionPanels, TheInstallMessageStaysBetweenTheIconAndTheButtonInEveryLanguage) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.game", 50);
    for (const GameManager::Language& language : GameManager::languageTable) {
        if (std::string(language.code) == "auto") continue;
        // The language is chosen before the popup is created, and each language gets a new popup,
        // so the texts are laid out afresh every time.
        gm->selectUserLanguage(language.code);
        popupAppDownload* popup = popupAppDownload::create(overlayMain::_this);
        ASSERT_NE(popup, nullptr) << language.code;
        ASSERT_NE(popup->getMessageLabel(), nullptr);
        ASSERT_NE(popup->getDownloadButton(), nullptr);
        // Bounding boxes are in the parent's coordinates. Comparing them without conversion holds
        // only while the label and the button share one coordinate space.
        const engine::Rect message = popup->getMessageLabel()->getBoundingBox();
        const engine::Rect button = popup->getDownloadButton()->getBoundingBox();
        // y grows upwards, so the message's lowest edge has to lie above the button's highest one.
        EXPECT_GT(message.getMinY(), button.getMaxY()) << language.code;
        // The limit works out as 414 - 209.92 = 204.08, the lower edge of the icon.
        EXPECT_LT(message.getMaxY(), 414.f - 1.64f * 128.f) << language.code;  // the icon
        EXPECT_LE(message.size.width, popupAppDownload::PANEL_W - 30.f) << language.code;
        popup->removeFromParent();
        // A frame between the passes lets the removal finish before the next popup takes over
        // _this.
        frames(1);
    }
}

// Regression: the German heading ran under the close button, and the popup never named the app.
TEST_F(promotionPanels, TheInstallPopupNamesTheAppAndItsHeadingClearsTheCloseButton) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.kestrovanlind.glow_moles", 50);
    for (const GameManager::Language& language : GameManager::languageTable) {
        if (std::string(language.code) == "auto") continue;
        gm->selectUserLanguage(language.code);
        popupAppDownload* popup = popupAppDownload::create(overlayMain::_this);
        ASSERT_NE(popup, nullptr) << language.code;
        ASSERT_NE(popup->getHeading(), nullptr);
        ASSERT_NE(popup->getCloseButton(), nullptr);
        ASSERT_NE(popup->getNameLabel(), nullptr);
        const engine::Rect heading = popup->getHeading()->getBoundingBox();
        // Both are x positions: the heading's right end must stop before the close button's left
        // edge, however long the translation is.
        EXPECT_LT(heading.getMaxX(), popup->getCloseButton()->getBoundingBox().getMinX())
            << language.code;
        // The name comes from the app id, not from the language table: the part after the last
        // dot, with the underscore turned into a space and each word capitalised. It is therefore
        // the same in every language.
        EXPECT_EQ(popup->getNameLabel()->getString(), "Glow Moles");
        // The name sits between the countdown and the icon's top.
        const engine::Rect name = popup->getNameLabel()->getBoundingBox();
        // ICON_Y is the icon's centre, and 128 is half its unscaled side, so the sum is its top
        // edge.
        EXPECT_GT(name.getMinY(), popupAppDownload::ICON_Y + 128.f * popupAppDownload::ICON_SCALE);
        EXPECT_LT(name.getMaxY(), popup->getCountdownLabel()->getBoundingBox().getMinY());
        popup->removeFromParent();
        frames(1);
    }
    EXPECT_EQ(popupAppDownload::appNameFromId("com.example.tiltbricks"), "Tiltbricks");
    // An id without a dot is used whole.
    EXPECT_EQ(popupAppDownload::appNameFromId("solo"), "Solo");
}

// Regression: the panel kept a pointer into the notices, which a deletion moves.
TEST_F(promotionPanels, ThePanelFindsItsNoticeByAppIdAndHidesWhenItGoes) {
    ASSERT_NE(runMainScene(), nullptr);
    addNotice("com.example.one", 10);
    addNotice("com.example.two", 20);
    appsPanel* panel = appsPanel::createCustom();
    ASSERT_NE(panel, nullptr);
    main->addChild(panel, 50000);
    // Which of the two notices the panel picks is not assumed; the test reads the id and then
    // deletes the other one.
    const std::string shown = panel->getShownAppId();
    ASSERT_FALSE(shown.empty());
    _noticeItem* notice = panel->getShownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->appId, shown);
    auto& items = _noticeMgr::getInstance()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].appId != shown) {
            // If the shown notice was the second, this erase moves it from index 1 to index 0, and
            // an address kept from before would point past the end. The loop stops here because
            // the indexes after i have shifted.
            items.erase(items.begin() + static_cast<long>(i));
            break;
        }
    frames(1);
    ASSERT_NE(panel->getShownNotice(), nullptr);
    EXPECT_EQ(panel->getShownNotice()->appId, shown);
    EXPECT_TRUE(panel->isVisible());
    // With no notice left the lookup gives null, and the next frame hides the panel. It stays in
    // the scene, which is why it can still be asked for its visibility.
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
    // The scene graph held the panel, so after this and one frame the pointer may only be
    // compared, never followed.
    panel->removeFromParent();
    frames(1);
    EXPECT_FALSE(adsPanel::isAlive(panel));
    // Starting from 1 rather than 0 shows that the reward is added to the balance and does not
    // replace it.
    gm->setJewelCnt(1);
    const int savesBefore = saves;
    // The stale pointer is passed on purpose: the payment and the save belong to the game, and the
    // panel matters only for refreshing its display.
    adsPanel::grantReward(true, panel);
    EXPECT_EQ(gm->jewelCnt(), 1 + gm->getRewardAdsCnt());
    EXPECT_GT(saves, savesBefore);
}

// Each makeAppsPanel call replaces the panel of the call before, so exactly one of the two exists
// afterwards: ads without a notice, apps with a notice and rewards on, and ads again once rewards
// are off, although the notice is still listed.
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
