#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "_common/LocalizeManager.h"
#include "engine/io/FileUtils.h"
#include "tests/assetgen/text/GameTextKeys.h"
#include "tests/assetgen/text/LocalizationReader.h"

namespace assetgen_test {
namespace {

struct GameLanguage {
    PemtikLanguageType type;
    const char* header;
};

const GameLanguage kOffered[] = {
    {LANGUAGE_ENGLISH, "English"},       {LANGUAGE_JAPANESE, "Japanese"},
    {LANGUAGE_KOREAN, "Korean"},         {LANGUAGE_SPANISH, "Spanish"},
    {LANGUAGE_PORTUGUESE, "Portuguese"}, {LANGUAGE_RUSSIAN, "Russian"},
    {LANGUAGE_GERMAN, "German"},         {LANGUAGE_FRENCH, "French"},
    {LANGUAGE_ITALIAN, "Italian"},       {LANGUAGE_CHINESE, "Chinese"},
};

// The generated resources as the game itself loads them: its localization manager, set up the
// way the app does at start-up, reading from the resources folder.
class GameLocalization : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files().getSearchPaths();
        files().setSearchPaths({ZANDORIKS_RESOURCES_DIR});
        for (auto lang : {LANGUAGE_CHINESE, LANGUAGE_SPANISH, LANGUAGE_PORTUGUESE, LANGUAGE_RUSSIAN,
                          LANGUAGE_GERMAN, LANGUAGE_FRENCH, LANGUAGE_ITALIAN}) {
            manager_.setEnableLanguage(lang, true);
        }
        manager_.addCsvFileName("csv/Common.csv");
    }
    void TearDown() override { files().setSearchPaths(saved_); }
    static engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }

    std::vector<std::string> saved_;
    LocalizeManager manager_;
};

// An identifier-like key ("BTN_RETRY") that comes back unchanged was not found; keys that are
// words or formats ("Auto", "MSG_HELP_%03d") may legitimately read the same as their text.
bool isIdentifierKey(const std::string& key) {
    return key.find('_') != std::string::npos && key.find(' ') == std::string::npos &&
           key.find('%') == std::string::npos;
}

TEST_F(GameLocalization, EveryLanguageShowsItsOwnTextForEveryKey) {
    std::string common;
    std::string game;
    ASSERT_TRUE(readWholeFile(
        std::string(ZANDORIKS_RESOURCES_DIR) + "/commonlib/string/Common_Localized.csv", common));
    ASSERT_TRUE(readWholeFile(std::string(ZANDORIKS_RESOURCES_DIR) + "/csv/Common.csv", game));
    for (const auto& lang : kOffered) {
        SCOPED_TRACE(lang.header);
        ASSERT_TRUE(manager_.isEnabledLanguage(lang.type));
        manager_.setSelectLanguage(lang.type);
        const auto expected = loadCsv(game, lang.header, loadCsv(common, lang.header).table).table;
        for (const auto& key : allKeys()) {
            const std::string shown = manager_.getString(key.c_str());
            // A missing key would come back as the key itself.
            if (isIdentifierKey(key)) {
                EXPECT_NE(shown, key) << key;
            }
            EXPECT_EQ(shown, expected.at(key)) << key;
        }
    }
}

TEST_F(GameLocalization, HelpCaptionsComeThroughTheLocalizedKeyFormats) {
    manager_.setSelectLanguage(LANGUAGE_GERMAN);
    const std::string format = manager_.getString("MSG_HELP_%03d");
    const std::string caption = manager_.getString(formatted(format.c_str(), 1).c_str());
    EXPECT_NE(caption.find("Schlangen"), std::string::npos) << caption;
    const std::string nameFormat = manager_.getString("MSG_HELP_ITEM_NAME_%02d");
    EXPECT_STREQ(manager_.getString(formatted(nameFormat.c_str(), 3).c_str()), "Magnet");
}

}  // namespace
}  // namespace assetgen_test
