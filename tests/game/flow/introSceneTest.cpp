/*
 * Runs the intro scene towards the title and checks what it does on the way: comparing versions,
 * colouring the bars around its splash, installing the jewel balance and the vibrator, and asking
 * for an update. The fixture answers Java calls from a table of lambdas, which puts the app's
 * version and the vibrations in the test's hands. An update case sets the versions first, then
 * runs the scene up to its check and answers the alert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/appCustomizeInfo.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "platform/jni/JavaBridge.h"
#include "platform/jni/TableJavaBridge.h"

#include "engine/app/Director.h"
#include "game/flow/appInitHook.h"
#include "game/flow/introScene.h"
#include "game/flow/mainScene.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/alertBox.h"
#include "tests/game/screens/screensFixture.h"

namespace {

// Parts are compared as numbers, so "1.0.3" is below "1.0.10", where a comparison as text would
// say the opposite. A part that is no number, such as the "x" in "1.x", counts as 0, and so does
// an empty version.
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

// Replaces the Java layer with a table in which a method is entered by class, name and signature.
// The bridge goes in after the base fixture is up and comes out before that fixture goes down.
class introFlow : public screensFixture {
protected:
    void SetUp() override {
        screensFixture::SetUp();
        bridge = std::make_shared<TableJavaBridge>();
        bridge->set(PlatformManager::kHelperClass, "playVibration", "(I)V",
                    [this](const std::vector<JavaValue>& args) -> std::optional<JavaValue> {
                        // The signature "(I)V" promises one int; a call without it would throw
                        // here.
                        vibrations.push_back(std::get<int>(args.at(0)));
                        return std::monostate{};
                    });
        setJavaBridge(bridge);
    }
    void TearDown() override {
        // The vibration lambda captures this fixture, so the bridge must leave its global slot
        // before the fixture is gone.
        setJavaBridge(nullptr);
        // With all three versions equal, a later case starts with no update to ask about.
        serviceSeam::setStandInVersions("1.0.0", "1.0.0", "1.0.0");
        screensFixture::TearDown();
    }
    // The app's own version (from the Java layer) and the published ones (from the app record
    // once it is up, from the stand-ins before).
    void versions(const std::string& app, const std::string& min, const std::string& cur) {
        // The lambda keeps its own copy of app, as it is called after this function has returned.
        bridge->set(PlatformManager::kHelperClass, "getAppVersion", "()Ljava/lang/String;",
                    [app](const std::vector<JavaValue>&) -> std::optional<JavaValue> {
                        return JavaValue{app};
                    });
        serviceSeam::setStandInVersions(app, min, cur);
        published = {min, cur};
    }
    // Runs the intro up to its version check with the published versions in the app record.
    void runToCheck() {
        runIntro();
        frames(3);  // the records are up
        // Three frames in, the records are there but the versions are not yet checked, so this is
        // the moment to overwrite them; the half second below carries the intro past the check. If
        // versions() was not called, the pair is empty and the record stays as it is.
        if (!published.first.empty()) {
            pemtikCommonSvrMgr::getInstance()->appInfo.minVer = published.first;
            pemtikCommonSvrMgr::getInstance()->appInfo.curVer = published.second;
        }
        seconds(0.5f);
    }
    std::shared_ptr<TableJavaBridge> bridge;
    std::vector<int> vibrations;
    // The lowest allowed and the current published version, in that order; both empty until
    // versions() is called.
    std::pair<std::string, std::string> published;
    void runIntro() {
        // The folder is static and would otherwise carry over from an earlier run.
        introScene::configFolder.clear();
        director->runWithScene(introScene::createScene());
    }
};

TEST_F(introFlow, TheIntroReachesTheTitleAfterItsWaits) {
    runIntro();
    // After two frames the intro must still be up, which shows that the title comes by waiting and
    // not at once.
    frames(2);
    EXPECT_NE(introScene::_this, nullptr);
    EXPECT_EQ(mainScene::_this, nullptr);
    seconds(0.5f);
    ASSERT_NE(mainScene::_this, nullptr);
    EXPECT_EQ(director->getRunningScene()->getChildByName("mainScene"), mainScene::_this);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_GE(gm->getLastBgmPick(), 0);
}

// Regression: the 640 x 960 splash on a longer screen showed white bars above and below it, a
// white flash before a dark game.
TEST_F(introFlow, TheBarsAroundTheSplashTakeItsEdgeColour) {
    // Paints a rim and an inside as RGBA rows. In the 8 x 12 picture 2 of the 36 rim pixels are
    // white, so a plain average of the rim would give about 35 instead of 22; the edge colour has
    // to follow the bulk of the rim.
    const auto picture = [](int w, int h, engine::Color3B edge, engine::Color3B inside) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                // A few light pixels on the rim (a snake's tail reaching the edge) do not count.
                const bool spot = w > 4 && y == h - 1 && x < 2;
                const engine::Color3B c = spot  ? engine::Color3B{255, 255, 255}
                                          : rim ? edge
                                                : inside;
                rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
            }
        return engine::Texture2D::createWithRGBA(w, h, rgba.data(), rgba.size());
    };
    engine::Texture2D* dark = picture(8, 12, {22, 22, 22}, {200, 40, 40});
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(introScene::edgeColour(*dark), (engine::Color3B{22, 22, 22}));
    // With 1 x 1 the single pixel is all four edges at once, and being no wider than 4 the picture
    // gets no white spot.
    engine::Texture2D* tiny = picture(1, 1, {10, 20, 30}, {10, 20, 30});
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(introScene::edgeColour(*tiny), (engine::Color3B{10, 20, 30}));

    runIntro();
    frames(1);
    ASSERT_NE(introScene::_this, nullptr);
    engine::Sprite* splash = introScene::_this->getSplash();
    if (!splash) GTEST_SKIP() << "the splash is not built";
    const engine::Color3B bars = introScene::_this->getBackdrop()->getBackGroundColor();
    // Comparing with the edge of the splash actually shown keeps this check independent of the
    // artwork. The next one does ask for a dark edge: a sum below 240, or less than 80 per channel
    // on average.
    EXPECT_EQ(bars, introScene::edgeColour(*splash->getTexture()));
    EXPECT_LT(bars.r + bars.g + bars.b, 3 * 80) << "the splash's edge is dark";
}

TEST_F(introFlow, StartUpInstallsTheBalanceOfJewelLabelsAndTheVibrator) {
    // Both hooks are cleared first, so what works below must have been installed by this run.
    jewelLabel::setBalanceSource(nullptr);
    SoundManager::getInstance()->setVibrator(nullptr);
    runIntro();
    seconds(0.5f);
    gm->setJewelCnt(42);
    // Created with -1, the label shows the 42 jewels of the installed balance source.
    jewelLabel* balance = jewelLabel::create(-1, false);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getNumberLabel()->getNumber(), 42u);

    if (!SoundManager::getInstance()->isTouchVibration()) GTEST_SKIP() << "touch vibration is off";
    SoundManager::getInstance()->playTouchVibration(30);
    EXPECT_EQ(vibrations, (std::vector<int>{30}));  // through the platform bridge
}

TEST_F(introFlow, BackgroundPausesTheMusicAndTheFramesAndForegroundBringsThemBack) {
    AppDelegate* app = appInitHook({});
    ASSERT_TRUE(app->launch());
    seconds(0.5f);
    ASSERT_EQ(gm->curScene(), SCENE_TITLE);
    SoundManager* sound = SoundManager::getInstance();
    ASSERT_TRUE(sound->isBgmPlaying());
    // The customization's background hook is heard on the way out and on a phone call.
    int backgroundHooks = 0;
    appCustomizeInfo::hooks().onApplicationDidEnterBackground = [&] { ++backgroundHooks; };
    app->enterBackground();
    EXPECT_EQ(backgroundHooks, 1);
    EXPECT_TRUE(sound->isBgmPaused());
    EXPECT_FALSE(director->isAnimating());
    // The getter returns the stored callback; the second pair of parentheses on the next line
    // calls it, as a phone call would.
    ASSERT_TRUE(PlatformManager::getInstance()->getTelCallingEvent());
    PlatformManager::getInstance()->getTelCallingEvent()();
    EXPECT_EQ(backgroundHooks, 2);
    // The hook refers to a local counter but is stored outside this case, so it is cleared before
    // the counter goes.
    appCustomizeInfo::hooks().onApplicationDidEnterBackground = nullptr;
    app->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    frames(2);  // the sound comes back from the main thread's queue
    EXPECT_FALSE(sound->isBgmPaused());
    appReleaseDelegate();
}

TEST_F(introFlow, AnOptionalUpdateAsksAndNoGoesOn) {
    // 1.5 lies between the lowest allowed 1.4 and the current 1.6, so the update is offered and
    // not forced.
    versions("1.5", "1.4", "1.6");
    runToCheck();
    ASSERT_NE(alertBox::_this, nullptr);
    EXPECT_EQ(alertBox::_this->getMessageKey(), "alarm_msg_update_cur_ver");
    EXPECT_EQ(alertBox::_this->getParent(), director->getRunningScene());
    alertBox::_this->onClick(alertBox::BTN_NO);
    seconds(0.5f);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_FALSE(director->isEnded());
}

TEST_F(introFlow, UpdatingOpensTheStoreAndEnds) {
    // Both rounds run app 1.0.3 against a current 1.0.10. A minimum of 1.0.10 makes the app too
    // old and leaves a single OK button; a minimum of 1.0.0 leaves the choice of yes or no.
    for (bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        // The first round leaves the director ended, so the second needs it reset and given a view
        // again before a scene runs.
        director->reset();
        versions("1.0.3", forced ? "1.0.10" : "1.0.0", "1.0.10");
        director->setOpenGLView(engine::View::create("test", engine::Size{640.f, 1136.f}));
        runToCheck();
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
