#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "_common/SoundManager.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/base/Log.h"

#include "engine/app/Director.h"
#include "game/flow/appInitHook.h"
#include "game/flow/introScene.h"
#include "game/flow/mainScene.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/alertBox.h"
#include "tests/game/screens/screensFixture.h"

namespace {

TEST(introSceneVersions, CompareTokenByTokenWithMissingPartsAsZero) {
    const struct {
        const char* a;
        const char* b;
        int want;
    } cases[] = {
        {"1.0.3", "1.0.10", -1}, {"2.0", "2.0.0", 0}, {"1.10", "1.9", 1}, {"", "0", 0},
        {"1.2", "1.2.0", 0},     {"1.x", "1.0", 0},   {"3", "2.9.9", 1},  {"1.4", "1.5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(introScene::compareVersion(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

class introFlow : public screensFixture {
protected:
    void TearDown() override {
        serviceSeam::setStandInVersions("1.0.0", "1.0.0", "1.0.0");
        screensFixture::TearDown();
    }
    void runIntro() {
        introScene::configFolder.clear();
        director->runWithScene(introScene::createScene());
    }
};

TEST_F(introFlow, TheIntroReachesTheTitleAfterItsWaits) {
    runIntro();
    frames(2);
    EXPECT_NE(introScene::_this, nullptr);
    EXPECT_EQ(mainScene::_this, nullptr);
    seconds(0.5f);
    ASSERT_NE(mainScene::_this, nullptr);
    EXPECT_EQ(director->getRunningScene()->getChildByName("mainScene"), mainScene::_this);
    EXPECT_EQ(gm->curScene, SCENE_TITLE);
    EXPECT_GE(gm->getLastBgmPick(), 0);
}

TEST_F(introFlow, StartUpInstallsTheBalanceOfJewelLabelsAndTheVibrator) {
    jewelLabel::setBalanceSource(nullptr);
    SoundManager::getInstance()->setVibrator(nullptr);
    runIntro();
    seconds(0.5f);
    gm->jewelCnt = 42;
    jewelLabel* balance = jewelLabel::create(-1, false);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getNumberLabel()->getNumber(), 42u);

    if (!SoundManager::getInstance()->isTouchVibration()) GTEST_SKIP() << "touch vibration is off";
    std::vector<std::string> lines;
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::setLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    SoundManager::getInstance()->playTouchVibration(30);
    engine::setLogSink({});
    engine::setLogLevel(engine::LogLevel::Info);
    bool vibrated = false;
    for (const std::string& line : lines)
        vibrated |= line.find("vibrate 30 ms") != std::string::npos;
    EXPECT_TRUE(vibrated);
}

TEST_F(introFlow, BackgroundPausesTheMusicAndTheFramesAndForegroundBringsThemBack) {
    AppDelegate* app = appInitHook({});
    ASSERT_TRUE(app->launch());
    seconds(0.5f);
    ASSERT_EQ(gm->curScene, SCENE_TITLE);
    SoundManager* sound = SoundManager::getInstance();
    ASSERT_TRUE(sound->isBgmPlaying());
    app->enterBackground();
    EXPECT_TRUE(sound->isBgmPaused());
    EXPECT_FALSE(director->isAnimating());
    app->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    frames(2);  // the sound comes back from the main thread's queue
    EXPECT_FALSE(sound->isBgmPaused());
    appReleaseDelegate();
}

TEST_F(introFlow, AnOptionalUpdateAsksAndNoGoesOn) {
    serviceSeam::setStandInVersions("1.5", "1.4", "1.6");
    runIntro();
    seconds(0.5f);
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessageKey(), "alarm_msg_update_cur_ver");
    EXPECT_EQ(alertBox::_this->getParent(), director->getRunningScene());
    alertBox::_this->onClick(alertBox::BTN_NO);
    seconds(0.5f);
    EXPECT_EQ(gm->curScene, SCENE_TITLE);
    EXPECT_FALSE(director->isEnded());
}

TEST_F(introFlow, UpdatingOpensTheStoreAndEnds) {
    for (bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        director->reset();
        serviceSeam::setStandInVersions("1.0.3", forced ? "1.0.10" : "1.0.0", "1.0.10");
        director->setOpenGLView(engine::View::create("test", engine::Size{640.f, 1136.f}));
        runIntro();
        seconds(0.5f);
        ASSERT_NE(alertBox::_this, nullptr);
        EXPECT_EQ(alertBox::_this->getMessageKey(),
                  forced ? "alarm_msg_update_min_ver" : "alarm_msg_update_cur_ver");
        EXPECT_EQ(alertBox::_this->getButtons().size(), forced ? 1u : 2u);
        alertBox::_this->onClick(forced ? alertBox::BTN_OK : alertBox::BTN_YES);
        EXPECT_TRUE(director->isEnded());
        EXPECT_EQ(mainScene::_this, nullptr);
    }
}

}  // namespace
