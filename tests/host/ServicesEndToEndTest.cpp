#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "_common/BuildSettings.h"
#include "_common/GameCenterManager.h"
#include "_common/LocalizeManager.h"
#include "_common/PlatformManager.h"
#include "_common/network/_noticeMgr.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/screens/overlayMain.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "platform/jni/TableJavaBridge.h"
#include "platform/playgames/GamesService.h"
#include "platform/playgames/SignInDialog.h"
#include "server/ServicesServer.h"
#include "server/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

// Launches the desktop host as the player would, against its embedded services server, and
// follows one promoted app from the recommended list to its paid install, and one score to the
// leaderboard.
class ServicesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        blockMaker::getInstance()->setScriptedLines({});
        GameCenterManager::getInstance()->resetForTest();  // each launch series starts signed out
        // ... and as a new process: its first title waits the full time before the offer
        // panel, which starts the shown notice's countdown.
        overlayMain::panelDelayUsed = false;
    }

    // One launch of `frames` frames. Scripted (the script itself is empty; `each` plays the
    // player), so every frame waits for the answers the services owe.
    int launch(uint64_t frames, std::function<void(uint64_t)> each = {}) {
        HostOptions options;
        options.noRender = true;
        options.frames = frames;
        options.dataDir = data();
        folder.write("input.txt", "# the frame observer plays\n");
        options.inputFile = folder.file("input.txt");
        DesktopHost host(options);
        host.setFrameObserver([&](uint64_t frame) {
            if (each) each(frame);
        });
        return host.run();
    }
    std::string data() const { return folder.file("data/"); }
    static SignInDialog* dialog() {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (auto* child : scene->getChildren())
            if (auto* d = dynamic_cast<SignInDialog*>(child)) return d;
        return nullptr;
    }

    testsupport::TempFolder folder;
};

TEST_F(ServicesEndToEnd, StartUpListsPromotedAppsPaysAnInstallOnceAndPostsTheScore) {
    ASSERT_EQ(launch(200), 0);
    auto* svr = pemtikCommonSvrMgr::getInstance();
    auto* notices = _noticeMgr::getInstance();
    GameManager* gm = GameManager::getInstance();
    // Every record came up: remote values in force, first run done, the apps listed with icons.
    EXPECT_FALSE(svr->userInfo.firstRun);
    ASSERT_NE(svr->userInfo.privateRecord, nullptr);
    EXPECT_EQ(static_cast<unsigned>(svr->appInfo.rewardVal), 10u);
    EXPECT_EQ(svr->appInfo.minVer, "1.0.0");
    EXPECT_EQ(gm->getRewardAdsCnt(), 10);
    ASSERT_EQ(notices->items.size(), 3u);
    for (const auto& item : notices->items) {
        // Relative to the services, so the next launch's port serves it as well.
        EXPECT_EQ(item.imageUrl, "/icons/" + item.appId + ".png");
        EXPECT_FALSE(item.isStarted());
    }

    // The player goes to the store from the shown notice and installs the app.
    const long long jewelsBefore = gm->jewelCnt();
    notices->curIdx = 0;
    notices->gotoAppInstall();
    const _noticeItem sent = notices->items[0];
    std::ofstream(data() + "installed_apps.txt") << sent.appId << "\n";

    // The next start pays it, reports it to the server, and the player signs in and scores.
    bool askedSignIn = false;
    ASSERT_EQ(launch(300,
                     [&](uint64_t frame) {
                         if (frame == 10) gm->connectGameCenter(true, nullptr);
                         if (!askedSignIn && dialog()) {
                             askedSignIn = true;
                             dialog()->answer(true);
                         }
                         if (frame == 150) gm->updateHighScore(4321);
                     }),
              0);
    EXPECT_TRUE(askedSignIn);
    EXPECT_EQ(gm->jewelCnt(), jewelsBefore + static_cast<int>(sent.reward.amount));
    EXPECT_TRUE(_noticeMgr::hasAppIDs(notices->rewardedList, sent.appId));
    EXPECT_EQ(notices->items.size(), 2u);

    // Once paid, never again.
    ASSERT_EQ(launch(100), 0);
    EXPECT_EQ(gm->jewelCnt(), jewelsBefore + static_cast<int>(sent.reward.amount));

    SqliteStore store;
    ASSERT_TRUE(store.open(data() + "services.db"));
    const auto installs = store.installs(0, 100);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].appId, sent.appId);
    EXPECT_EQ(installs[0].appName, "Zandoriks");
    EXPECT_EQ(installs[0].os, "A");
    const auto scores = store.topScores(buildsettings::kLeaderboardId, 10);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 4321);
    EXPECT_EQ(scores[0].player, GameCenterManager::getInstance()->services()->self().id);

    // The common server's calls against a live server, a failing one and no network.
    ServicesServer live;
    ASSERT_TRUE(live.start(folder.file("live.db")));
    const auto call = [&](const std::string& url, pemtikCommonSvrMgr::Params params) {
        std::optional<long> error;
        bool done = false;
        svr->sendAPI(
            false, url, std::move(params), [&](rapidjson::Document&) { done = true; },
            [&](long code) {
                error = code;
                done = true;
            });
        for (int i = 0; i < 2000 && !done; ++i) {
            engine::Director::getInstance()->getScheduler()->runFunctionsInMainThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done) << url;
        return error;
    };
    const std::string api = live.baseUrl() + "/api/pemtik";
    EXPECT_EQ(call(api + "/app_install/", {{"AN", "Zandoriks"}, {"OS", "A"}, {"AID", "a.b"}}),
              std::nullopt);
    // A value that tries to add a parameter arrives as one (bad) package name.
    EXPECT_EQ(call(api + "/app_install/", {{"AN", "Zandoriks"}, {"OS", "A"}, {"AID", "a&AID=b.c"}}),
              std::optional<long>(2));
    EXPECT_EQ(call(live.baseUrl() + "/nothing-here", {}), std::optional<long>(404));
    live.stop();
    EXPECT_EQ(call(api + "/app_install/", {{"AID", "a.b"}}), std::optional<long>(-1));
    EXPECT_EQ(svr->getAlertMsg(SVR_ERR_COUPON_USED),
              LocalizeManager::getInstance()->getString("coupon_already_used_numner"));
    EXPECT_NE(svr->getAlertMsg(SVR_ERR_COUPON_USED), "coupon_already_used_numner");

    // A failure the player is told about: the alert first, the caller's answer when it closes.
    std::string alerted;
    std::function<void()> closeAlert;
    PlatformManager::getInstance()->setAlertPresenter(
        [&](const std::string& message, std::function<void()> completion) {
            alerted = message;
            closeAlert = std::move(completion);
        });
    std::optional<std::pair<bool, int>> answer;
    svr->sendCallback(
        [&](bool ok, ServerErrorCode code) {
            answer = {ok, code};
        },
        false, static_cast<ServerErrorCode>(500), true);
    EXPECT_FALSE(answer.has_value());
    EXPECT_NE(alerted.find("500"), std::string::npos) << alerted;
    ASSERT_TRUE(closeAlert);
    closeAlert();
    EXPECT_EQ(answer, (std::optional<std::pair<bool, int>>{{false, 500}}));
    svr->sendCallback(
        [&](bool ok, ServerErrorCode code) {
            answer = {ok, code};
        },
        true, SVR_ERR_NONE, true);
    EXPECT_EQ(answer, (std::optional<std::pair<bool, int>>{{true, 0}}));
    PlatformManager::getInstance()->setAlertPresenter(nullptr);

    setJavaBridge(std::make_shared<TableJavaBridge>());  // a Java layer that reports no network
    std::optional<long> offline;
    svr->sendAPI(true, api + "/app_install/", {}, nullptr, [&](long code) { offline = code; });
    EXPECT_EQ(offline, std::optional<long>(10000));
    setJavaBridge(nullptr);
}

}  // namespace
