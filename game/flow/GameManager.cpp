#include "game/flow/GameManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "_common/BuildSettings.h"
#include "_common/DeviceLanguage.h"
#include "_common/JsonReaders.h"
#include "_common/LocalizeManager.h"
#include "_common/ProgressSection.h"
#include "_common/SoundManager.h"
#include "_common/UserDefaultIdStore.h"
#include "_common/privateInfo.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/flow/mainScene.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/screenFactory.h"
#include "game/flow/serviceSeam.h"
#include "game/play/model/fieldHost.h"
#include "game/play/model/gameLayer.h"
#include "game/progress/itemManager.h"
#include "game/progress/paidInstalls.h"
#include "game/progress/skinManager.h"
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

const std::array<GameManager::Language, 11> GameManager::languageTable = {{
    {"auto", "Auto"},
    {"en", "English"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"es", "Español"},
    {"pt", "Português"},
    {"ru", "русский"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"it", "italiano"},
    {"zh", "中国"},
}};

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

GameManager::GameManager() : fieldGlue_(std::make_unique<fieldGlue>(*this)) {}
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

void GameManager::changeScene(TSceneType type) {
    if (type == curScene) return;
    if (curOverlay) {
        baseOverlay* leaving = curOverlay;
        curOverlay = nullptr;
        leaving->selfClose();
    }
    curScene = type;
    switch (type) {
        case SCENE_PLAY:
            if (playField) return;  // continuing a paused run
            fieldOwner = gameLayer::create(makeFieldContext());
            playField = fieldOwner.get();
            if (!playField) {
                engine::logError("GameManager: the play field could not be built");
                return;
            }
            if (rootScene) {
                playBGM();
                sendAnalytics();  // a run starts
            }
            return;
        case SCENE_GAME_OVER:
            if (playField) playField->gamePause();
            break;
        case SCENE_TITLE:
            closePlayField();
            break;
        default:
            break;
    }
    // Overlays live in the main scene; a run without one has only the field and its state.
    if (!rootScene) return;
    baseOverlay* overlay = screenFactory::makeOverlay(type);
    if (!overlay) return;
    // An overlay's own start-up may already have changed the screen (a continue from inside it
    // is not possible, but a maker may refuse): only the current type's overlay is kept.
    if (curScene != type) return;
    curOverlay = overlay;
    rootScene->addChild(overlay, mainScene::OVERLAY_Z);
}

void GameManager::pushScene(TSceneType type) {
    if (type == curScene) return;
    sceneStack.push_back(curScene);
    changeScene(type);
}

TSceneType GameManager::popScene() {
    if (sceneStack.empty()) return SCENE_NONE;
    const TSceneType back = sceneStack.back();
    sceneStack.pop_back();
    changeScene(back);
    return back;
}

bool GameManager::closePopupScene() {
    if (sceneStack.empty()) return false;
    popScene();
    return true;
}

void GameManager::refreshPopupScene() {
    const TSceneType current = curScene;
    curScene = SCENE_NONE;
    // Forget the overlay as it closes, so that changeScene does not close it a second time.
    if (curOverlay) {
        baseOverlay* leaving = curOverlay;
        curOverlay = nullptr;
        leaving->selfClose();
    }
    changeScene(current);
}

void GameManager::closePlayField() {
    playField = nullptr;
    fieldOwner.reset();
}

void GameManager::gameStart() {
    changeScene(SCENE_PLAY);
}

void GameManager::gameRestart() {
    closePlayField();
    // A fresh field even when the play field is still the current screen.
    if (curScene == SCENE_PLAY) curScene = SCENE_NONE;
    changeScene(SCENE_PLAY);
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
    // The tune is not part of the game's rules: it never draws from their random stream, so a
    // seeded replay plays the same run with or without music.
    static std::random_device device;
    const uint32_t r = device();
    constexpr auto tunes = static_cast<uint32_t>(BGM_COUNT);
    int k = static_cast<int>(r % tunes);
    if (k == lastBgmPick_) k = static_cast<int>((r + 1u) % tunes);
    lastBgmPick_ = k;
    SoundManager* sound = SoundManager::getInstance();
    sound->stopBgm();
    sound->playBgm(BGM_FIRST + k, true);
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
    if (views < 5) return views < 0 ? 0 : views;
    static const long long bounds[][2] = {{10, 5},       {20, 10},       {30, 20},   {40, 30},
                                          {50, 40},      {100, 50},      {500, 100}, {1000, 500},
                                          {10000, 1000}, {100000, 10000}};
    for (const auto& b : bounds)
        if (views < b[0]) return b[1];
    return 99999;
}

void GameManager::sendAnalytics() {
    const long long bucket = rewardViewBucket(rewardViewCnt);
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (bucket == lastAnalyticsBucket_ && lastAnalyticsTime_ >= 0.0 &&
        now - lastAnalyticsTime_ < 180.0)
        return;
    lastAnalyticsBucket_ = bucket;
    lastAnalyticsTime_ = now;
    char name[32];
    std::snprintf(name, sizeof name, "DS:ADS_SHOW_%05lld", bucket);
    serviceSeam::setScreenForAnalytics(name, "Zandoriks");
}

void GameManager::sendAnalyticsStart() {
    serviceSeam::setScreenForAnalytics("DS:START", "Zandoriks");
}

void GameManager::installProgressSection() {
    setProgressSection({
        [this](RecordJsonWriter& writer) { writeJsonData(writer); },
        [this](const rapidjson::Value& d) { resetLoadedJsonData(&d); },
    });
    skinManager::getInstance()->saveProgress = [this] { saveAllData(); };
}

bool GameManager::openProgressRecord(const std::string& configFolder) {
    closeProgressRecord();
    if (configFolder.empty()) {
        engine::logError("GameManager: no folder for the progress record; progress is not kept");
        return false;
    }
    UserDefaultIdStore::installIfUnset();
    installProgressSection();
    progressRecord = std::make_unique<privateInfo>(configFolder);
    saveRecord = [this] {
        if (progressRecord) progressRecord->save();
    };
    return true;
}

void GameManager::closeProgressRecord() {
    if (progressRecord) saveRecord = nullptr;
    progressRecord.reset();
}

void GameManager::saveAllData() {
    if (saveRecord) saveRecord();
}

std::string GameManager::resolveLanguageCode(std::string_view setting,
                                             std::string_view deviceCode) {
    for (size_t i = 1; i < languageTable.size(); ++i)
        if (setting == languageTable[i].code) return languageTable[i].code;
    std::string device(deviceCode);
    std::transform(device.begin(), device.end(), device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t i = 1; i < languageTable.size(); ++i)
        if (device == languageTable[i].code) return languageTable[i].code;
    return "en";
}

bool GameManager::selectUserLanguage(std::string code) {
    if (code == lang) return false;
    lang = std::move(code);
    curLangCode = getCurLanguageStr();
    const int language = LocalizeManager::getCurrentLanguage(curLangCode);
    if (curLangCode == appliedLangCode_) return true;
    appliedLangCode_ = curLangCode;
    LocalizeManager::getInstance()->setSelectLanguage(static_cast<PemtikLanguageType>(language));
    return true;
}

void GameManager::applyUserLanguage(std::string code) {
    lang = std::move(code);
    curLangCode = getCurLanguageStr();
    appliedLangCode_ = curLangCode;
    LocalizeManager::getInstance()->setSelectLanguage(
        static_cast<PemtikLanguageType>(LocalizeManager::getCurrentLanguage(curLangCode)));
}

std::string GameManager::getCurLanguageStr() const {
    return resolveLanguageCode(lang, deviceLanguageCode());
}

void GameManager::writeJsonData(SaveJsonWriter& writer) const {
    writer.StartObject();
    writer.Key("ConGameCenter");
    writer.Uint(conGameCenter ? 1u : 0u);
    writer.Key("ShowHelp");
    writer.Uint(showHelp ? 1u : 0u);
    writer.Key("ShowHelp2");
    writer.Uint(showHelp2 ? 1u : 0u);
    writer.Key("BestScore");
    writer.Uint64(static_cast<uint64_t>(static_cast<long long>(highScore)));
    writer.Key("JewelCnt");
    writer.Uint64(static_cast<uint64_t>(static_cast<long long>(jewelCnt)));
    writer.Key("lang");
    // Before start-up has applied the loaded setting, that setting is still the one in force.
    const std::string& setting = lang.empty() ? savedLang : lang;
    writer.String(setting.c_str(), static_cast<rapidjson::SizeType>(setting.size()));
    writer.Key("RewardViewCnt");
    writer.Uint64(static_cast<uint64_t>(static_cast<long long>(rewardViewCnt)));
    writer.Key("ReviewChkCnt");
    writer.Int(reviewChkCnt);
    writer.Key("ReviewComplete");
    writer.Uint(reviewComplete ? 1u : 0u);
    itemManager::getInstance()->writeJsonData(writer);
    skinManager::getInstance()->writeJsonData(writer);
    paidInstalls::getInstance()->writeJsonData(writer);
    writer.EndObject();
}

void GameManager::resetLoadedJsonData(const SaveJsonValue* value) {
    if (value == nullptr) return;
    const SaveJsonValue& d = *value;
    conGameCenter = getJsonBool2Value(d, "ConGameCenter", false);
    showHelp = getJsonBool2Value(d, "ShowHelp", false);
    showHelp2 = getJsonBool2Value(d, "ShowHelp2", false);
    highScore = static_cast<long long>(getJsonUint64Value(d, "BestScore", 0));
    jewelCnt = static_cast<long long>(getJsonUint64Value(d, "JewelCnt", 0));
    savedLang = getJsonStringValue(d, "lang", "auto");
    rewardViewCnt = static_cast<long long>(getJsonUint64Value(d, "RewardViewCnt", 0));
    reviewChkCnt = getJsonInt32Value(d, "ReviewChkCnt", 0);
    reviewComplete = getJsonBool2Value(d, "ReviewComplete", false);
    itemManager::getInstance()->readJsonData(d);
    skinManager::getInstance()->readJsonData(d);
    paidInstalls::getInstance()->readJsonData(d);
}
