#include "game/flow/GameManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "_common/BuildSettings.h"
#include "_common/SoundManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/serviceSeam.h"
#include "game/play/model/fieldHost.h"
#include "game/play/model/gameLayer.h"
#include "game/screens/alertBox.h"
#include "game/screens/baseOverlay.h"
#include "game/screens/overlayGameOver.h"
#include "game/screens/screenKit.h"

namespace {

// The tallest shape we lay out for when the screen gives no usable size (9 x 16).
constexpr float FALLBACK_DESIGN_HEIGHT = 1136.0f;
constexpr const char* GAME_SHEET = "image/img_game.plist";
constexpr const char* GAME_SHEET_PICTURE = "image/img_game.png";
// One frame that every screen uses tells whether the sheet is in already.
constexpr const char* SHEET_PROBE_FRAME = "round_box_16_40";

}  // namespace

// The play field's calls back into the flow.
class GameManager::fieldGlue final : public fieldHost {
public:
    explicit fieldGlue(GameManager& manager) : gm_(manager) {}

    void fieldGameOver(gameLayer& field) override {
        // A field that is not the run on screen (tests, tools) only stops.
        if (gm_.playField == &field)
            gm_.gameOver();
        else
            field.gamePause();
    }
    void fieldJewelTaken() override { gm_.jewelCnt += 1; }
    bool fieldTakesTutorial() override {
        if (gm_.showHelp2) return false;
        gm_.showHelp2 = true;
        return true;
    }

private:
    GameManager& gm_;
};

GameManager::GameManager()
    : flow_(sceneFlow::hooks{[this] { return makeFieldContext(); },
                             [this] {
                                 playBGM();
                                 sendAnalytics();  // a run starts
                             }}),
      fieldGlue_(std::make_unique<fieldGlue>(*this)) {}
GameManager::~GameManager() = default;

fieldContext GameManager::makeFieldContext(bool decorative) {
    fieldContext context;
    context.designSize = winSize;
    context.flags = &runFlags_;
    context.frameClock = [] { return engine::Director::getInstance()->getTotalFrames(); };
    context.host = decorative ? nullptr : fieldGlue_.get();
    context.decorative = decorative;
    return context;
}

void GameManager::gameOver() {
    SoundManager::getInstance()->pauseBgm();
    changeScene(SCENE_GAME_OVER);
    // The game over overlay records the run; without one the run's best and jewels reach the
    // record here, so a logic-only run keeps them too.
    if (!curOverlay && playField) updateHighScore(playField->score);
}

void GameManager::gameContinue() {
    changeScene(SCENE_PLAY);
    if (playField) playField->gameContinue();
    SoundManager::getInstance()->resumeBgm();
}

void GameManager::playBGM() {
    music_.playNext();
}

bool GameManager::loadGameSheet() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (cache.getSpriteFrameByName(SHEET_PROBE_FRAME)) return true;
    return cache.addSpriteFramesWithFile(GAME_SHEET);
}

void GameManager::decodeGameSheetEarly() {
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(SHEET_PROBE_FRAME)) return;
    engine::TextureCache::getInstance().decodeInBackground(GAME_SHEET_PICTURE);
}

bool GameManager::init() {
    // Before the search paths are set (tests, tools) the sheet comes with the first launch.
    if (!loadGameSheet())
        engine::logDebug("GameManager: the sprite sheet %s is not there yet", GAME_SHEET);
    // Until a screen reports its size, lay out for the common phone shape.
    if (winSize.width <= 0.0f) winSize = designSizeFor({});
    return true;
}

engine::Size GameManager::designSizeFor(const engine::Size& screenPixels) {
    if (!(screenPixels.width > 0.0f) || !(screenPixels.height > 0.0f))
        return {DESIGN_WIDTH, FALLBACK_DESIGN_HEIGHT};
    const float height = DESIGN_WIDTH * screenPixels.height / screenPixels.width;
    return {DESIGN_WIDTH, std::min(height, MAX_DESIGN_HEIGHT)};
}

void GameManager::clearRunFlags() {
    runFlags_.clear();
}

float GameManager::getFontSize(float size) const {
    return curLangCode == "ja" ? size * 0.878f : size * 0.99f;
}

bool GameManager::updateHighScore(unsigned long long score) {
    bool newBest = false;
    if (static_cast<unsigned long long>(highScore) < score) {
        highScore = static_cast<long long>(score);
        newBest = true;
    }
    saveAllData();
    if (uploadScore)
        uploadScore(score);
    else
        serviceSeam::uploadScore(score);
    return newBest;
}

void GameManager::sendHighScore() {
    const auto best = static_cast<unsigned long long>(static_cast<long long>(highScore));
    if (uploadScore)
        uploadScore(best);
    else
        serviceSeam::uploadScore(best);
    saveAllData();
}

bool GameManager::sendScore(unsigned long long) {
    return serviceSeam::isGameCenterLogin();
}

void GameManager::connectGameCenter(bool force, std::function<void(bool)> done) {
    if (serviceSeam::isGameCenterLogin()) {
        if (done) done(true);
        return;
    }
    if (!force && !conGameCenter) {
        if (done) done(false);
        return;
    }
    serviceSeam::gameCenterSignIn(
        [this, done] {
            conGameCenter = true;
            if (done) done(true);
        },
        [done] {
            if (done) done(false);
        });
}

bool GameManager::requestReview(overlayGameOver* over) {
    if (reviewComplete) return false;
    const int n = reviewChkCnt;
    if (n >= 51) return false;
    reviewChkCnt = n + 1;
    if (n != 4 && n != 19) return false;
    alertBox* ask = alertBox::createWithKey("msg_review_request", 160, true);
    if (!ask) return false;
    // The overlay outlives the alert's answer unless the player leaves first; it is reached
    // through the game manager so that a closed one is never touched.
    auto resume = [this, over] {
        if (curOverlay && curOverlay == over) over->startAnimation();
    };
    ask->addBtn(alertBox::BTN_NO, resume);
    ask->addBtn(alertBox::BTN_YES, [this, resume] {
        reviewComplete = true;
        // An accepted review is progress: it must not be asked again after a restart.
        saveAllData();
        resume();
        serviceSeam::sendReviewApp();
    });
    return true;
}

int GameManager::getRewardAdsCnt() const {
    const int server = serviceSeam::serverRewardAdsCnt();
    return server > 5 ? server : 5;
}

void GameManager::realShare(const std::string& imagePath, std::string message) {
    const std::string title = screenKit::text("Zandoriks");
    if (message.empty()) message = screenKit::text("Play Kestrovanlind game");
    const std::string text = message + "\n\n" + buildsettings::kShareLink;
    if (serviceSeam::sendImageShare(title, text, imagePath)) return;
    if (alertBox* alert = alertBox::createWithKey("msg_can_not_image_share", 160))
        alert->addBtn(alertBox::BTN_OK, nullptr);
}

long long GameManager::rewardViewBucket(long long views) {
    return adsAnalytics::bucketOf(views);
}

void GameManager::sendAnalytics() {
    adsAnalytics_.report(rewardViewCnt);
}

void GameManager::sendAnalyticsStart() {
    serviceSeam::setScreenForAnalytics("DS:START", "Zandoriks");
}
