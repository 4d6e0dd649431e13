/*
 * Keeps the player's settings and identity strings in step with the key-value settings store, and
 * turns the language setting into the language in use. Construction goes through reopen(), which
 * resets the fields, builds both save records on the current configuration folder and then loads.
 * Loading ends in selectUserLanguage(), which also swaps the language image caches through the
 * customize object, so that object must be usable before this one is built.
 */
#include "_common/_userInfoData.h"

#include <algorithm>

#include "_common/LocalizeManager.h"
#include "_common/PathManager.h"
#include "_common/PemtikUserDefaultManager.h"
#include "_common/PlatformManager.h"
#include "_common/appCustomizeInfo.h"
#include "_common/privateInfo.h"
#include "_common/publicInfo.h"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

_userInfoData::_userInfoData(appCustomizeInfo& customize) : _customize(customize) {
    reopen();
}

void _userInfoData::reopen() {
    firstRun = true;
    gcId.clear();
    gcDisplayName.clear();
    gcName.clear();
    const std::string config = PathManager::getInstance()->getConfigPath();
    publicRecord = std::make_unique<publicInfo>(config);
    privateRecord = std::make_unique<privateInfo>(config);
    // The country is read from the device here and is not stored by save(), so load() alone would
    // not refresh it.
    clear();
    load();
}

_userInfoData::~_userInfoData() = default;

void _userInfoData::clear() {
    countryCode = lower(PlatformManager::getInstance()->getDeviceCountryCode());
    langSetting.clear();
}

void _userInfoData::load() {
    firstRun = PemtikUserDefaultManager::getBoolForKey("frun", true);
    langSetting = PemtikUserDefaultManager::getStringForKey("lang", "");
    gcId = PemtikUserDefaultManager::getStringForKey("gc_id", "");
    gcDisplayName = PemtikUserDefaultManager::getStringForKey("gc_dname", "");
    gcName = PemtikUserDefaultManager::getStringForKey("gc_name", "");
    // Emptied so that selectUserLanguage() sees a change and loads the images even when the
    // language is the same as before.
    curLangCode.clear();
    // No save: the values have just come from the store.
    selectUserLanguage(langSetting, false);
    _customize.initAudioResource();
}

void _userInfoData::save() {
    PemtikUserDefaultManager::setBoolForKey("frun", firstRun);
    PemtikUserDefaultManager::setStringForKey("lang", langSetting);
    PemtikUserDefaultManager::setStringForKey("gc_id", gcId);
    PemtikUserDefaultManager::setStringForKey("gc_dname", gcDisplayName);
    PemtikUserDefaultManager::setStringForKey("gc_name", gcName);
    PemtikUserDefaultManager::flush();
}

// An empty code follows the device: langSetting stays empty while curLangCode gets the resolved
// code. With "" on a device reporting "FR", t is "fr"; if no enabled language among 1 to 15 has
// that code, chosen stays 0 and t becomes "en".
void _userInfoData::selectUserLanguage(std::string code, bool saveAfter) {
    langSetting = code;
    std::string t =
        code.empty() ? lower(PlatformManager::getInstance()->getDeviceLanguageCode()) : code;
    LocalizeManager* lm = LocalizeManager::getInstance();
    int chosen = 0;
    for (int i = 1; i <= 15; ++i) {
        const auto language = static_cast<PemtikLanguageType>(i);
        if (lm->isEnabledLanguage(language) && lm->getLanguageIso(language) == t) {
            chosen = i;
            break;
        }
    }
    if (chosen == 0) t = "en";
    if (t != curLangCode) {
        // curLangCode still names the old language here, so its images go before the new ones are
        // loaded.
        if (!curLangCode.empty()) _customize.removeLangImageCache(curLangCode);
        curLangCode = t;
        lm->setSelectLanguage(static_cast<PemtikLanguageType>(chosen));
        _customize.loadLangImageCache(t);
    }
    if (saveAfter) save();
}

void _userInfoData::receiveGameCenterInfo(std::string id, std::string displayName,
                                          std::string name) {
    // An unchanged identity returns early, which spares a full write and flush.
    if (id == gcId && displayName == gcDisplayName && name == gcName) return;
    gcId = std::move(id);
    gcDisplayName = std::move(displayName);
    gcName = std::move(name);
    save();
}
