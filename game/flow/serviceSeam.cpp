#include "game/flow/serviceSeam.h"

#include "_common/BuildSettings.h"
#include "_common/GameCenterManager.h"
#include "_common/PlatformManager.h"
#include "_common/SnsManager.h"
#include "_common/UserDefaultIdStore.h"
#include "_common/firebaseManager.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "_common/privateInfo.h"

#include "_common/SoundManager.h"
#include "_common/ui/jewelLabel.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/gameCustomization.h"
#include "game/flow/mainScene.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/uiIndicator.h"

namespace serviceSeam {

namespace {

// Until the shared records are up (a test of one screen, a demo), each call answers as the
// phone does without its service.
bool g_servicesUp = false;

// What the app's version and the published ones are before the app record is up.
struct Versions {
    std::string app = "1.0.0";
    std::string min = "1.0.0";
    std::string cur = "1.0.0";
};

// The static is built on first use, so it is ready however early a call comes. It is returned by
// reference because setStandInVersions and resetForTest assign through it.
Versions& standInVersions() {
    static Versions v;
    return v;
}

}  // namespace

// Receivers go in before sources: the id store, the progress section and the customization are
// installed before the common server manager is fetched here, so its records find them in place
// when they load.
void bringUpRecords(const std::string&) {
    GameManager* gm = GameManager::getInstance();
    // The private record that the user record builds feeds and saves the game manager.
    UserDefaultIdStore::installIfUnset();
    gm->installProgressSection();
    installGameCustomization();
    static bool built = false;
    pemtikCommonSvrMgr* svr = pemtikCommonSvrMgr::getInstance();
    // Only a repeated call gets here. `built` outlives resetForTest, so a test that brings the
    // records up a second time relaunches the same manager and then runs initFirst on it again.
    if (built) svr->relaunch();
    built = true;
    gm->setSaveRecord([] {
        // The record is looked up at each save instead of being captured once, so the hook follows
        // a record that was replaced and skips the save while there is none.
        if (auto* record = pemtikCommonSvrMgr::getInstance()->userInfo.privateRecord.get())
            record->save();
    });
    // Raised before initFirst, so any call into this namespace made during the first-start steps
    // already takes the service branch.
    g_servicesUp = true;
    svr->initFirst();
    // Balance labels read the player's jewels; vibration goes to the device.
    jewelLabel::setBalanceSource([] { return GameManager::getInstance()->jewelCnt(); });
    // Going through vibrate keeps the flag check: after resetForTest the sound manager's
    // vibrations are logged and no longer reach the device.
    SoundManager::getInstance()->setVibrator([](int milliseconds) { vibrate(milliseconds); });
}

bool servicesUp() {
    return g_servicesUp;
}

bool isNetworkAvailable() {
    // Without the services the network counts as present, so flows that need it are not blocked.
    return !g_servicesUp || PlatformManager::getInstance()->isNetworkAvailable();
}

std::string getAppVersion() {
    return g_servicesUp ? PlatformManager::getInstance()->getAppVersion() : standInVersions().app;
}

void sendAppUpdate() {
    if (g_servicesUp)
        PlatformManager::getInstance()->sendAppUpdate();
    else
        engine::logInfo("platform: the store page would open now");
}

void sendReviewApp() {
    if (g_servicesUp)
        PlatformManager::getInstance()->sendReviewApp();
    else
        engine::logInfo("platform: the store's review page would open now");
}

// `done` may be empty, so each path tests it before calling. Without the services the picture is
// still really taken, by the engine's own renderer.
void captureScreen(std::function<void(bool ok, const std::string& path)> done) {
    if (g_servicesUp) {
        PlatformManager::getInstance()->captureScreen(
            [done = std::move(done)](bool ok, std::string path) {
                if (done) done(ok, path);
            });
        return;
    }
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // With no renderer the failure is reported at once, before captureScreen returns, so a caller
    // must be ready for `done` to run inside its own call.
    if (!renderer) {
        if (done) done(false, {});
        return;
    }
    // The name is fixed, so each local capture is aimed at the same file; a caller that wants to
    // keep a picture has to copy it before the next one.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "capture.png";
    renderer->requestCapture(path, [done = std::move(done)](bool ok, const std::string& written) {
        if (done) done(ok, written);
    });
}

void vibrate(int milliseconds) {
    if (g_servicesUp)
        PlatformManager::getInstance()->playVibration(milliseconds);
    else
        engine::logDebug("platform: vibrate %d ms", milliseconds);
}

std::string minVersion() {
    return g_servicesUp ? pemtikCommonSvrMgr::getInstance()->appInfo.minVer : standInVersions().min;
}

std::string curVersion() {
    return g_servicesUp ? pemtikCommonSvrMgr::getInstance()->appInfo.curVer : standInVersions().cur;
}

void setStandInVersions(std::string app, std::string min, std::string cur) {
    // Changes only what the local branch reports; once the services are up the three version
    // getters no longer read these values.
    standInVersions() = {std::move(app), std::move(min), std::move(cur)};
}

void pausePlayTime() {
    if (g_servicesUp) pemtikCommonSvrMgr::getInstance()->appInfo.pausePlayTime();
}

void resumePlayTime() {
    if (g_servicesUp) pemtikCommonSvrMgr::getInstance()->appInfo.resumePlayTime();
}

namespace {
// The pretended sign-in, read only while the services are down.
bool g_signedIn = false;
}  // namespace

// Clears the flags and the versions only. The save hook, the jewel source and the vibrator that
// bringUpRecords installed stay in place.
void resetForTest() {
    g_servicesUp = false;
    g_signedIn = false;
    standInVersions() = Versions{};
}

bool isGameCenterLogin() {
    return g_servicesUp ? GameCenterManager::getInstance()->isGameCenterLogin() : g_signedIn;
}

void gameCenterSignIn(std::function<void()> onSuccess, std::function<void()> onFailure) {
    if (!g_servicesUp) {
        // Set before the callback, so an onSuccess that asks isGameCenterLogin already gets true.
        // This local sign-in completes inside the call and never uses onFailure.
        g_signedIn = true;
        if (onSuccess) onSuccess();
        return;
    }
    GameCenterManager::getInstance()->init(
        false,
        [onSuccess](std::string) {
            if (onSuccess) onSuccess();
        },
        [onFailure] {
            if (onFailure) onFailure();
        },
        true);
}

void uploadScore(unsigned long long score) {
    if (!g_servicesUp) {
        engine::logDebug("playgames: score %llu for the leaderboard", score);
        return;
    }
    GameCenterManager::getInstance()->uploadScore(SCORE_INFO{buildsettings::kLeaderboardId, score},
                                                  nullptr, false);
}

void showLeaderboard() {
    if (g_servicesUp)
        GameCenterManager::getInstance()->showGameCenterLeaderboard("");
    else
        engine::logInfo("playgames: the leaderboard would open now");
}

void setScreenForAnalytics(const std::string& screenName, const std::string& screenClass) {
    if (g_servicesUp)
        firebaseManager::getInstance()->setScreenForAnalytics(screenName, screenClass);
    else
        engine::logDebug("analytics: screen %s (%s)", screenName.c_str(), screenClass.c_str());
}

float getAdsHeight() {
    return g_servicesUp ? static_cast<float>(firebaseManager::getInstance()->getAdsHeight()) : 0.f;
}

bool sendImageShare(const std::string& title, const std::string& text,
                    const std::string& imagePath) {
    if (g_servicesUp) return SnsManager::getInstance()->sendImageShare(title, text, imagePath);
    // Without the services (a test of one screen) the share is written down.
    engine::logInfo("share: \"%s\" with %s: %s", title.c_str(), imagePath.c_str(), text.c_str());
    // The local share succeeds exactly when there is a picture to send, so an empty path lets a
    // caller's failure branch be tried.
    return !imagePath.empty();
}

bool isVideoAvailable() {
    return g_servicesUp ? firebaseManager::getInstance()->isAvaivableShowVideo(0) : true;
}

bool showVideoAds(std::function<void(bool rewarded)> done) {
    if (g_servicesUp) return firebaseManager::getInstance()->showVideoAds(std::move(done));
    // Before the services are up a local video "plays" for one frame and always pays.
    engine::logInfo("platform: a rewarded video would play now");
    // Queued and not called directly, so the caller has its `true` back before `done` pays the
    // reward.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [done = std::move(done)] {
            if (done) done(true);
        });
    return true;
}

int serverRewardAdsCnt() {
    return g_servicesUp ? pemtikCommonSvrMgr::getInstance()->appInfo.getRewardAdsCnt() : 0;
}

void showIndicator(engine::Node*) {
    // The node is ignored; without a main scene there is nothing to show the indicator on, and the
    // request is dropped.
    if (mainScene::_this) uiIndicator::start(true);
}

void hideIndicator(engine::Node*) {
    uiIndicator::stop();
}

void onApplicationWillEnterForeground() {
    if (g_servicesUp)
        pemtikCommonSvrMgr::getInstance()->customizeInfo.onApplicationWillEnterForeground();
}

void onApplicationDidEnterBackground() {
    if (g_servicesUp)
        pemtikCommonSvrMgr::getInstance()->customizeInfo.onApplicationDidEnterBackground();
}

}  // namespace serviceSeam
