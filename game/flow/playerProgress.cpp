/*
 * Keeps the player's progress in memory, turns it into JSON and back, and resolves the language
 * setting to a code from the table. Opening a record installs the reader and writer callbacks and
 * points saveRecord at it; saveAllData then goes through that hook. Loading fills savedLang only,
 * while lang and the localization manager change through the two language methods. The item, skin
 * and paid install managers read and write their own members in the same JSON object.
 */
#include "game/flow/playerProgress.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "_common/DeviceLanguage.h"
#include "_common/JsonReaders.h"
#include "_common/LocalizeManager.h"
#include "_common/ProgressSection.h"
#include "_common/UserDefaultIdStore.h"
#include "_common/privateInfo.h"
#include "engine/base/Log.h"
#include "game/progress/itemManager.h"
#include "game/progress/paidInstalls.h"
#include "game/progress/skinManager.h"

// "auto" must stay at index 0, since resolveLanguageCode starts at 1 to skip it. The codes must be
// lower case, because the device code is lowered before it is compared.
const std::array<playerProgress::Language, 11> playerProgress::languageTable = {{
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

playerProgress::playerProgress() = default;
// Defined here, where privateInfo is a complete type, as the unique_ptr needs to delete it.
playerProgress::~playerProgress() = default;

// The callbacks hold a plain `this`, so this object must outlive their use. Skin changes save
// through the same route as the rest of the progress.
void playerProgress::installProgressSection() {
    setProgressSection({
        [this](RecordJsonWriter& writer) { writeJsonData(writer); },
        [this](const rapidjson::Value& d) { resetLoadedJsonData(&d); },
    });
    skinManager::getInstance()->saveProgress = [this] { saveAllData(); };
}

bool playerProgress::openProgressRecord(const std::string& configFolder) {
    // Closing comes first, so a call with an empty folder also ends saving to the previously
    // opened record.
    closeProgressRecord();
    if (configFolder.empty()) {
        engine::logError("GameManager: no folder for the progress record; progress is not kept");
        return false;
    }
    // The id store and the section callbacks are put in place before the record is created, so
    // that it finds them ready.
    UserDefaultIdStore::installIfUnset();
    installProgressSection();
    progressRecord_ = std::make_unique<privateInfo>(configFolder);
    saveRecord = [this] {
        if (progressRecord_) progressRecord_->save();
    };
    return true;
}

void playerProgress::closeProgressRecord() {
    // The hook is cleared only when a record was opened here; a saveRecord set from outside stays
    // in place.
    if (progressRecord_) saveRecord = nullptr;
    progressRecord_.reset();
}

void playerProgress::saveAllData() {
    if (saveRecord) saveRecord();
}

// A setting from the table wins over the device. Otherwise the whole device code is compared,
// ignoring case: "auto" with "KO" gives "ko", while "auto" with "sv" gives "en".
std::string playerProgress::resolveLanguageCode(std::string_view setting,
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

bool playerProgress::selectUserLanguage(std::string code) {
    // Compares settings, not resolved codes. Going from "auto" to "en" on an English device
    // returns true, yet the reload below is skipped because the code in use is still "en".
    if (code == lang) return false;
    // Must be stored first: getCurLanguageStr resolves from lang. Nothing is saved here, so the
    // caller has to do that.
    lang = std::move(code);
    curLangCode = getCurLanguageStr();
    const int language = LocalizeManager::getCurrentLanguage(curLangCode);
    if (curLangCode == appliedLangCode_) return true;
    appliedLangCode_ = curLangCode;
    LocalizeManager::getInstance()->setSelectLanguage(static_cast<PemtikLanguageType>(language));
    return true;
}

void playerProgress::applyUserLanguage(std::string code) {
    lang = std::move(code);
    curLangCode = getCurLanguageStr();
    // Remembered so that a later selectUserLanguage resolving to the same code skips the reload.
    appliedLangCode_ = curLangCode;
    LocalizeManager::getInstance()->setSelectLanguage(
        static_cast<PemtikLanguageType>(LocalizeManager::getCurrentLanguage(curLangCode)));
}

std::string playerProgress::getCurLanguageStr() const {
    return resolveLanguageCode(lang, deviceLanguageCode());
}

// The keys must match those in resetLoadedJsonData, or a value falls back to its default on the
// next load. Flags are written as 0 or 1.
void playerProgress::writeJsonData(SaveJsonWriter& writer) const {
    writer.StartObject();
    writer.Key("ConGameCenter");
    writer.Uint(conGameCenter ? 1u : 0u);
    writer.Key("ShowHelp");
    writer.Uint(showHelp ? 1u : 0u);
    writer.Key("ShowHelp2");
    writer.Uint(showHelp2 ? 1u : 0u);
    writer.Key("BestScore");
    // Passes through long long to unwrap the secured value, then is stored unsigned; loading
    // reverses both casts.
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
    // The managers write into the object that is still open, so their keys must not clash with
    // those above.
    itemManager::getInstance()->writeJsonData(writer);
    skinManager::getInstance()->writeJsonData(writer);
    paidInstalls::getInstance()->writeJsonData(writer);
    writer.EndObject();
}

// A key absent from the document resets its member to the default instead of keeping the current
// value, so loading replaces the state rather than merging into it.
void playerProgress::resetLoadedJsonData(const SaveJsonValue* value) {
    if (value == nullptr) return;
    const SaveJsonValue& d = *value;
    conGameCenter = getJsonBool2Value(d, "ConGameCenter", false);
    showHelp = getJsonBool2Value(d, "ShowHelp", false);
    showHelp2 = getJsonBool2Value(d, "ShowHelp2", false);
    highScore = static_cast<long long>(getJsonUint64Value(d, "BestScore", 0));
    jewelCnt = static_cast<long long>(getJsonUint64Value(d, "JewelCnt", 0));
    // Goes to savedLang, so loading alone does not switch the language in use.
    savedLang = getJsonStringValue(d, "lang", "auto");
    rewardViewCnt = static_cast<long long>(getJsonUint64Value(d, "RewardViewCnt", 0));
    reviewChkCnt = getJsonInt32Value(d, "ReviewChkCnt", 0);
    reviewComplete = getJsonBool2Value(d, "ReviewComplete", false);
    itemManager::getInstance()->readJsonData(d);
    skinManager::getInstance()->readJsonData(d);
    paidInstalls::getInstance()->readJsonData(d);
}
