#include "game/flow/serviceSeam.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/uiIndicator.h"

namespace serviceSeam {

namespace {

bool g_signedIn = false;

}  // namespace

void bringUpRecords(const std::string& configFolder) {
    GameManager* gm = GameManager::getInstance();
    gm->openProgressRecord(configFolder);
    registerGameSounds();
    setupGameLanguages();
    gm->selectUserLanguage(gm->savedLang);
}

bool isNetworkAvailable() {
    return true;
}

std::string getAppVersion() {
    return "1.0.0";
}

void sendAppUpdate() {
    engine::logInfo("platform: the store page would open now");
}

void sendReviewApp() {
    engine::logInfo("platform: the store's review page would open now");
}

void captureScreen(std::function<void(bool ok, const std::string& path)> done) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) {
        if (done) done(false, {});
        return;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "capture.png";
    renderer->requestCapture(path, [done = std::move(done)](bool ok, const std::string& written) {
        if (done) done(ok, written);
    });
}

void vibrate(int milliseconds) {
    engine::logDebug("platform: vibrate %d ms", milliseconds);
}

std::string minVersion() {
    return "1.0.0";
}

std::string curVersion() {
    return "1.0.0";
}

void pausePlayTime() {}
void resumePlayTime() {}

bool isGameCenterLogin() {
    return g_signedIn;
}

void gameCenterSignIn(std::function<void()> onSuccess, std::function<void()> onFailure) {
    (void)onFailure;
    g_signedIn = true;
    if (onSuccess) onSuccess();
}

void uploadScore(unsigned long long score) {
    engine::logDebug("playgames: score %llu for the leaderboard", score);
}

void showLeaderboard() {
    engine::logInfo("playgames: the leaderboard would open now");
}

void setScreenForAnalytics(const std::string& screenName, const std::string& screenClass) {
    engine::logDebug("analytics: screen %s (%s)", screenName.c_str(), screenClass.c_str());
}

float getAdsHeight() {
    return 0.f;
}

bool sendImageShare(const std::string& title, const std::string& text,
                    const std::string& imagePath) {
    engine::logInfo("share: \"%s\" with %s: %s", title.c_str(), imagePath.c_str(), text.c_str());
    return !imagePath.empty();
}

bool isVideoAvailable() {
    return true;
}

bool showVideoAds(std::function<void(bool rewarded)> done) {
    // The local video "plays" for one frame and always pays.
    engine::logInfo("platform: a rewarded video would play now");
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [done = std::move(done)] {
            if (done) done(true);
        });
    return true;
}

int serverRewardAdsCnt() {
    return 0;
}

void showIndicator(engine::Node*) {
    if (mainScene::_this) uiIndicator::start(true);
}

void hideIndicator(engine::Node*) {
    uiIndicator::stop();
}

void onApplicationWillEnterForeground() {}

}  // namespace serviceSeam
