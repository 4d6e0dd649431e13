#pragma once

#include <map>
#include <string>
#include <vector>

#include "_common/PemtikLanguageType.h"
#include "_common/Singleton.h"

// Every text the player reads, looked up by key in one table that is built from the selected
// language's key-value file and the registered CSV tables (later files win, CSV over the
// key-value file). A key that no file has is shown as itself. Main thread only.
class LocalizeManager : public Singleton<LocalizeManager> {
public:
    LocalizeManager();
    virtual ~LocalizeManager() = default;

    void setEnableLanguage(PemtikLanguageType language, bool enabled);
    [[nodiscard]] bool isEnabledLanguage(PemtikLanguageType language) const;
    // Takes part from the next load on.
    void addCsvFileName(const char* name);

    // Store the selection and rebuild the table.
    void setSelectLanguage(PemtikLanguageType language);
    void setSelectAutoLanguage();
    // The selection, LANGUAGE_AUTO (9999) when following the device.
    [[nodiscard]] int getLanguageType() const { return selected_; }

    void resetLocalizedString();
    // The text for `key`, or `key` itself. Valid until the next reload; copy it at once.
    // `comment` is for translators and ignored.
    const char* getString(const char* key, const char* comment = nullptr);
    const char* getString(std::string& key, const char* comment = nullptr);

    // "title.png" -> "title_ko.png" when that file exists for the current language; sounds
    // (".wav", ".mp3") and names without an extension stay as they are.
    std::string getLocalizeFileName(std::string fileName);

    // The device's language, and the language of a device code ("nb" -> Norwegian); codes
    // that are not exactly one of the table's give English.
    static int getCurrentLanguage();
    static int getCurrentLanguage(std::string code);
    // The two-letter code reported for a language; "en" for disabled or unknown ones.
    [[nodiscard]] std::string getLanguageIso(PemtikLanguageType language) const;

    void loadLocalizedFile(const char* prefix);
    void loadCsvFile();

private:
    [[nodiscard]] int effectiveLanguage() const;

    bool enabled_[kPemtikLanguageCount] = {};
    int selected_ = LANGUAGE_AUTO;
    std::map<std::string, std::string> table_;
    std::vector<std::string> csvFiles_;
};
