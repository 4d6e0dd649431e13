#include "game/flow/GameManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "_common/SoundManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/flow/registerGameSounds.h"
#include "game/play/model/fieldHost.h"
#include "game/play/model/gameLayer.h"
#include "game/play/view/fieldScreen.h"

namespace {

// The tallest shape we lay out for when the screen gives no usable size (9 x 16).
constexpr float FALLBACK_DESIGN_HEIGHT = 1136.0f;
constexpr const char* GAME_SHEET = "image/img_game.plist";
constexpr const char* GAME_SHEET_PICTURE = "image/img_game.png";
// One frame that every screen uses tells whether the sheet is in already.
constexpr const char* SHEET_PROBE_FRAME = "round_box_16_40";
// Set once the host has the sheet's picture decoding on a worker.
bool g_sheetOnItsWay = false;

}  // namespace

// The play field's calls back into the flow, and what the node that shows it reads.
class GameManager::fieldGlue final : public fieldHost, public fieldScreen {
public:
    explicit fieldGlue(GameManager& manager) : gm_(manager) {}

    void fieldGameOver(gameLayer& field) override {
        // A field that is not the run on screen (tests, tools) only stops.
        if (gm_.playField() == &field)
            gm_.gameOver();
        else
            field.gamePause();
    }
    void fieldJewelTaken() override { gm_.addJewels(1); }
    bool fieldTakesTutorial() override {
        if (gm_.showHelp2()) return false;
        gm_.setShowHelp2(true);
        return true;
    }

    gameLayer* currentField() const override { return gm_.playField(); }
    bool runLost() const override { return gm_.curScene() == SCENE_GAME_OVER; }
    bool overlayShown() const override { return gm_.curOverlay() != nullptr; }
    void restartRun() override { gm_.gameRestart(); }
    engine::Size designSize() const override { return gm_.winSize(); }
    float fontSize(float nominal) const override { return gm_.getFontSize(nominal); }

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
    context.designSize = winSize_;
    // The title's snakes are not in the run: a magnet or booster still on when a run ended
    // must not show around them.
    context.flags = decorative ? nullptr : &runFlags_;
    context.frameClock = [] { return engine::Director::getInstance()->getTotalFrames(); };
    context.host = decorative ? nullptr : fieldGlue_.get();
    context.decorative = decorative;
    return context;
}

fieldScreen& GameManager::getFieldScreen() {
    return *fieldGlue_;
}

void GameManager::gameOver() {
    SoundManager::getInstance()->pauseBgm();
    changeScene(SCENE_GAME_OVER);
    // The game over overlay records the run; without one the run's best and jewels reach the
    // record here, so a logic-only run keeps them too.
    if (!curOverlay() && playField()) updateHighScore(playField()->score);
}

void GameManager::gameContinue() {
    changeScene(SCENE_PLAY);
    if (gameLayer* field = playField()) field->gameContinue();
    SoundManager::getInstance()->resumeBgm();
}

void GameManager::playBGM() {
    music_.playNext();
}

bool GameManager::loadGameSheet() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // Makes repeated calls cheap: once the probe frame is in the cache, the sheet is not read
    // again.
    if (cache.getSpriteFrameByName(SHEET_PROBE_FRAME)) return true;
    return cache.addSpriteFramesWithFile(GAME_SHEET);
}

void GameManager::decodeGameSheetEarly() {
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(SHEET_PROBE_FRAME)) return;
    // The sheet is the largest picture: it goes into the GPU band by band, never whole beside it.
    engine::TextureCache::getInstance().decodeInBackground(GAME_SHEET_PICTURE,
                                                           engine::TextureCache::Arrival::InBands);
    g_sheetOnItsWay = true;
}

bool GameManager::init() {
    // Before the search paths are set (tests, tools) the sheet comes with the first launch; one
    // decoding meanwhile is taken by whatever needs it first, after the splash is shown.
    if (!g_sheetOnItsWay && !loadGameSheet())
        engine::logDebug("GameManager: the sprite sheet %s is not there yet", GAME_SHEET);
    // Until a screen reports its size, lay out for the common phone shape.
    if (winSize_.width <= 0.0f) winSize_ = designSizeFor({});
    return true;
}

engine::Size GameManager::designSizeFor(const engine::Size& screenPixels) {
    // Written as negated comparisons so that NaN takes the fallback along with zero and negative
    // sizes.
    if (!(screenPixels.width > 0.0f) || !(screenPixels.height > 0.0f))
        return {DESIGN_WIDTH, FALLBACK_DESIGN_HEIGHT};
    // Keeps the width fixed and scales the height by the screen's shape: 1080 x 1920 gives
    // DESIGN_WIDTH * 16 / 9, cut to MAX_DESIGN_HEIGHT if that is taller.
    const float height = DESIGN_WIDTH * screenPixels.height / screenPixels.width;
    return {DESIGN_WIDTH, std::min(height, MAX_DESIGN_HEIGHT)};
}

void GameManager::clearRunFlags() {
    runFlags_.clear();
}

float GameManager::getFontSize(float size) const {
    return curLangCode() == "ja" ? size * 0.878f : size * 0.99f;
}

bool GameManager::updateHighScore(unsigned long long score) {
    bool newBest = false;
    if (static_cast<unsigned long long>(highScore()) < score) {
        setHighScore(static_cast<long long>(score));
        newBest = true;
    }
    saveAllData();
    services_.submitScore(score);
    return newBest;
}

void GameManager::grantVideoReward() {
    setRewardViewCnt(rewardViewCnt() + 1);
    addJewels(getRewardAdsCnt());
}

long long GameManager::rewardViewBucket(long long views) {
    return adsAnalytics::bucketOf(views);
}
