/*
 * Looks up translated texts and language-specific asset names. The chosen language, or the
 * device's when set to automatic, picks a row of kLanguages; that row names the key-value file and
 * the CSV column from which one table is filled. The table is loaded on the first lookup and again
 * on each language change.
 */
#include "_common/LocalizeManager.h"

#include <optional>

#include "_common/DeviceLanguage.h"
#include "_common/LocalizeParsers.h"
#include "_common/StrUtil.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontFace.h"

namespace {

struct LanguageInfo {
    const char* deviceCode;
    const char* iso;
    const char* csvHeader;  // null: the language has no column
};

// Rows are indexed by PemtikLanguageType, so their order must match that enum. The device code and
// the file suffix can differ: "nb" uses "no" files and "nl" the English ones.
constexpr LanguageInfo kLanguages[kPemtikLanguageCount] = {
    {"en", "en", "English"},  {"zh", "zh", "Chinese"}, {"fr", "fr", "French"},
    {"it", "it", "Italian"},  {"de", "de", "German"},  {"es", "es", "Spanish"},
    {"nl", "en", nullptr},    {"ru", "ru", "Russian"}, {"ko", "ko", "Korean"},
    {"ja", "ja", "Japanese"}, {"hu", "hu", nullptr},   {"pt", "pt", "Portuguese"},
    {"ar", "ar", nullptr},    {"nb", "no", nullptr},   {"pl", "pl", nullptr},
    {"th", "th", nullptr},
};

bool inRange(int language) {
    return language >= 0 && language < kPemtikLanguageCount;
}

// The engine's search paths lead to the generated resources folder.
std::string fullPathForAsset(const std::string& name) {
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
}

std::string readAsset(const std::string& fullPath) {
    if (fullPath.empty()) return {};
    return engine::FileUtils::getInstance()->getStringFromFile(fullPath).value_or(std::string());
}

}  // namespace

LocalizeManager::LocalizeManager() {
    enabled_[LANGUAGE_ENGLISH] = true;
    enabled_[LANGUAGE_KOREAN] = true;
    enabled_[LANGUAGE_JAPANESE] = true;
    csvFiles_.emplace_back("commonlib/string/Common_Localized.csv");
}

void LocalizeManager::setEnableLanguage(PemtikLanguageType language, bool enabled) {
    if (inRange(language)) enabled_[language] = enabled;
}

bool LocalizeManager::isEnabledLanguage(PemtikLanguageType language) const {
    return inRange(language) && enabled_[language];
}

// Only registers the name; a file added after the table was filled is read at the next
// resetLocalizedString().
void LocalizeManager::addCsvFileName(const char* name) {
    if (name != nullptr) csvFiles_.emplace_back(name);
}

void LocalizeManager::setSelectLanguage(PemtikLanguageType language) {
    selected_ = language;
    resetLocalizedString();
    // The screens rebuild their labels in the new language; the old one's faces go with them.
    engine::FontFace::releaseIdle();
}

void LocalizeManager::setSelectAutoLanguage() {
    selected_ = LANGUAGE_AUTO;
    resetLocalizedString();
    engine::FontFace::releaseIdle();
}

// Clearing frees the stored texts, so pointers that getString() returned from the table must not
// be used past this call.
void LocalizeManager::resetLocalizedString() {
    table_.clear();
    loadLocalizedFile("Localized_");
    loadCsvFile();
}

const char* LocalizeManager::getString(const char* key, const char* /*comment*/) {
    if (key == nullptr) return "";
    if (table_.empty()) resetLocalizedString();
    const auto it = table_.find(key);
    // An unknown key comes back as the caller's own pointer, so it lasts only as long as that
    // string.
    return it == table_.end() ? key : it->second.c_str();
}

const char* LocalizeManager::getString(std::string& key, const char* comment) {
    return getString(key.c_str(), comment);
}

std::string LocalizeManager::getLocalizeFileName(std::string fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return fileName;
    const std::string extension = fileName.substr(dot);
    const std::string lower = StrUtil::ToLower(extension);
    if (lower == ".wav" || lower == ".mp3") return fileName;  // sounds are never localized
    const int language = effectiveLanguage();
    if (!isEnabledLanguage(static_cast<PemtikLanguageType>(language))) return fileName;
    // With Korean in effect, "img/title.png" becomes "img/title_ko.png" if that asset exists;
    // otherwise the given name is returned.
    const std::string candidate = fileName.substr(0, dot) + "_" +
                                  getLanguageIso(static_cast<PemtikLanguageType>(language)) +
                                  extension;
    return fullPathForAsset(candidate).empty() ? fileName : candidate;
}

int LocalizeManager::getCurrentLanguage() {
    return getCurrentLanguage(deviceLanguageCode());
}

// Codes must match exactly: "ja" gives its row's index, while "ja-JP" matches no row and gives
// English.
int LocalizeManager::getCurrentLanguage(std::string code) {
    for (int i = 0; i < kPemtikLanguageCount; ++i) {
        if (code == kLanguages[i].deviceCode) return i;
    }
    return LANGUAGE_ENGLISH;
}

// The enabled check also covers the range, so a value outside the table is not used as an index
// and gives "en", as a disabled language does.
std::string LocalizeManager::getLanguageIso(PemtikLanguageType language) const {
    return isEnabledLanguage(language) ? kLanguages[language].iso : "en";
}

int LocalizeManager::effectiveLanguage() const {
    return selected_ == LANGUAGE_AUTO ? getCurrentLanguage() : selected_;
}

void LocalizeManager::loadLocalizedFile(const char* prefix) {
    const std::string base = prefix != nullptr ? prefix : "";
    const auto language = static_cast<PemtikLanguageType>(effectiveLanguage());
    std::string path = fullPathForAsset(base + getLanguageIso(language));
    // A language without its own file gets the English one; if that is missing too, readAsset()
    // gives an empty text.
    if (path.empty()) path = fullPathForAsset(base + "en");
    parseLocalizedKeyValues(readAsset(path), table_);
}

void LocalizeManager::loadCsvFile() {
    const int language = effectiveLanguage();
    // Null for a language without a column and for a value outside the table.
    const char* header = inRange(language) ? kLanguages[language].csvHeader : nullptr;
    for (const std::string& name : csvFiles_) {
        const std::string path = fullPathForAsset(name);
        if (path.empty()) continue;
        parseLocalizedCsv(readAsset(path), header, table_);
    }
}
