#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/progress/SaveJson.h"
#include "game/progress/SecureValues.h"

class privateInfo;

// The player's durable state: best score, jewels, the language setting, the review and help
// flags, and the progress record's "D" section that keeps them.
class playerProgress {
public:
    struct Language {
        const char* code;
        const char* name;
    };
    // "auto" first: follow the device language.
    static const std::array<Language, 11> languageTable;

    playerProgress();
    ~playerProgress();

    std::string savedLang = "auto";  // as loaded; applied once at start-up
    std::string curLangCode;         // resolved two-letter code in use
    bool conGameCenter = false;
    bool showHelp = false;
    bool showHelp2 = false;
    secureInt64 highScore = 0;  // compared as unsigned
    secureInt64 jewelCnt = 0;
    std::string lang;
    secureInt64 rewardViewCnt = 0;
    int reviewChkCnt = 0;
    bool reviewComplete = false;

    // Where a save goes (the progress record); an empty function does nothing.
    std::function<void()> saveRecord;

    void saveAllData();
    // Hands the progress record our writer and reader of its "D" section.
    void installProgressSection();
    // Opens the progress record in `configFolder` (ending with "/"), keyed by this
    // installation; from then on every save writes it. False (one log line) when the folder
    // is empty.
    bool openProgressRecord(const std::string& configFolder);
    // Stops saving to the record opened above.
    void closeProgressRecord();

    // The language code for a setting: codes of the table as they are, "auto" the device's
    // language when the table has it, "en" otherwise.
    [[nodiscard]] static std::string resolveLanguageCode(std::string_view setting,
                                                         std::string_view deviceCode);
    // Applies a language setting: false when it is the one in force already. The
    // localization manager reloads only when the resolved code changes.
    bool selectUserLanguage(std::string code);
    // The same, but always loads the language into the localization manager.
    void applyUserLanguage(std::string code);
    // The two-letter code the setting `lang` stands for on this device.
    [[nodiscard]] std::string getCurLanguageStr() const;

    // The game's members of the progress document's "D" object (opened and closed here).
    void writeJsonData(SaveJsonWriter& writer) const;
    // Every member takes its value or its default; a null pointer changes nothing.
    void resetLoadedJsonData(const SaveJsonValue* value);

private:
    std::unique_ptr<privateInfo> progressRecord_;  // the record openProgressRecord opened
    std::string appliedLangCode_;  // the code the localization manager was last loaded for
};
