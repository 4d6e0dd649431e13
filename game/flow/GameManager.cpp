#include "game/flow/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "_common/DeviceLanguage.h"
#include "_common/JsonReaders.h"
#include "_common/LocalizeManager.h"
#include "_common/ProgressSection.h"
#include "_common/UserDefaultIdStore.h"
#include "_common/privateInfo.h"
#include "engine/base/Log.h"
#include "game/play/model/gameLayer.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

namespace {

// The tallest shape we lay out for when the screen gives no usable size (9 x 16).
constexpr float FALLBACK_DESIGN_HEIGHT = 1136.0f;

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

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::changeScene(TSceneType type) {
    if (type == curScene) return;
    curScene = type;
    switch (type) {
        case SCENE_PLAY:
            if (playField) return;  // continuing a paused run
            fieldOwner = gameLayer::create();
            playField = fieldOwner.get();
            if (!playField) engine::logError("GameManager: the play field could not be built");
            break;
        case SCENE_GAME_OVER:
            if (playField) playField->gamePause();
            break;
        case SCENE_TITLE:
            closePlayField();
            break;
        default:
            break;
    }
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
    curScene = SCENE_NONE;
    changeScene(SCENE_PLAY);
}

void GameManager::gameOver() {
    changeScene(SCENE_GAME_OVER);
    // The run's best and the jewels it collected reach the record now, even when the player
    // leaves from the game over screen.
    if (playField) updateHighScore(playField->score);
}

void GameManager::gameContinue() {
    changeScene(SCENE_PLAY);
    if (playField) playField->gameContinue();
}

bool GameManager::init() {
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
    boosterOn = false;
    magnetOn = false;
    doubleOn = false;
    continueUsed = false;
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
    if (uploadScore) uploadScore(score);
    return newBest;
}

void GameManager::installProgressSection() {
    setProgressSection({
        [this](RecordJsonWriter& writer) { writeJsonData(writer); },
        [this](const rapidjson::Value& d) { resetLoadedJsonData(&d); },
    });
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
}
