/*
 * Points the shared FileUtils search paths at a folder of tables, selects a language and checks
 * what getString returns. The expected texts show the layers: the key-value file comes first, CSV
 * entries replace it, a later CSV file replaces an earlier one, and the key itself comes back when
 * nothing is stored. Search paths and the device language source are global, so they are restored
 * after each test. The last test runs the same lookups over the generated resources instead of the
 * fixtures.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "_common/DeviceLanguage.h"
#include "_common/LocalizeManager.h"
#include "engine/io/FileUtils.h"

namespace {

class LocalizeManagerTest : public ::testing::Test {
protected:
    // The old search paths must be saved before they are replaced. The CSV name is relative and is
    // found through the new path.
    void SetUp() override {
        saved = files().getSearchPaths();
        files().setSearchPaths({std::string(ZANDORIKS_FIXTURES_DIR) + "/localize"});
        manager.addCsvFileName("csv/Common.csv");
    }
    // Clearing the device source matters after AutomaticSelectionFollowsTheDevice, whose lambdas
    // would otherwise still answer in later tests.
    void TearDown() override {
        files().setSearchPaths(saved);
        setDeviceLanguageSource({});
    }
    static engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }

    std::vector<std::string> saved;

    // Built anew for each test, so the selected language, the enabled flags and the loaded table
    // do not carry over.
    LocalizeManager manager;
};

TEST_F(LocalizeManagerTest, KoreanTableFromBothCsvFilesAndTheKeyValueFile) {
    manager.setSelectLanguage(LANGUAGE_KOREAN);
    EXPECT_STREQ(manager.getString("KV_ONLY"), "ko key-value");
    EXPECT_STREQ(manager.getString("MULTI_KV"), "a\nb");
    EXPECT_STREQ(manager.getString("MSG_OK"), "KO-OK");
    EXPECT_STREQ(manager.getString("SHARED"), "game-ko");  // the later file wins
    EXPECT_STREQ(manager.getString("ONLY_COMMON"), "only-ko");
    EXPECT_STREQ(manager.getString("MULTI"), "L1\nL2");
    EXPECT_STREQ(manager.getString("SHORT"), "Hello");        // no Korean cell
    EXPECT_STREQ(manager.getString("EMPTY_KO"), "EMPTY_KO");  // empty cell: nothing stored
    EXPECT_STREQ(manager.getString("LAST"), "b");
    // A blank line ends a CSV table, so rows below it are not loaded and the key comes back.
    EXPECT_STREQ(manager.getString("AFTER_BLANK"), "AFTER_BLANK");
    const char* sentence = "A whole English sentence.";
    // EXPECT_EQ compares the two pointers here, not the characters. An unknown key is returned as
    // the very pointer passed in, so the result lives only as long as the caller's key.
    EXPECT_EQ(manager.getString(sentence), sentence);  // the key itself
    std::string key = "MSG_OK";
    EXPECT_STREQ(manager.getString(key), "KO-OK");
}

TEST_F(LocalizeManagerTest, OtherLanguagesAndFallbacks) {
    manager.setSelectLanguage(LANGUAGE_ENGLISH);
    EXPECT_STREQ(manager.getString("KV_AND_CSV"), "csv-en");  // CSV over the key-value file
    EXPECT_STREQ(manager.getString("KV_ONLY"), "from key-value");
    EXPECT_STREQ(manager.getString("URL"), "URL");  // line with "//" ignored
    EXPECT_STREQ(manager.getString("MULTI"), "Line1\nLine2, again");

    // No key-value file for Japanese: the English one is read.
    manager.setSelectLanguage(LANGUAGE_JAPANESE);
    EXPECT_STREQ(manager.getString("KV_ONLY"), "from key-value");
    // This key has a Korean text, "only-ko", but yields nothing for Japanese, so the lookup ends
    // at the key.
    EXPECT_STREQ(manager.getString("ONLY_COMMON"), "ONLY_COMMON");
    EXPECT_STREQ(manager.getString("MSG_OK"), "JA-OK");

    // Thai has no column: English values.
    manager.setSelectLanguage(LANGUAGE_THAI);
    EXPECT_STREQ(manager.getString("SHARED"), "game-en");

    // Chinese exists only in the CR LF file; its one-byte last cell keeps the CR.
    manager.setSelectLanguage(LANGUAGE_CHINESE);
    EXPECT_STREQ(manager.getString("MULTI"), "y\r");
    EXPECT_STREQ(manager.getString("LAST"), "quoted");
    EXPECT_STREQ(manager.getString("MSG_OK"), "OK");  // first file lacks Chinese: English
}

TEST_F(LocalizeManagerTest, AutomaticSelectionFollowsTheDevice) {
    setDeviceLanguageSource([] { return std::string("ko"); });
    manager.setSelectAutoLanguage();
    // The type stays LANGUAGE_AUTO and is not replaced by the language found, although the lookup
    // below already gives Korean text.
    EXPECT_EQ(manager.getLanguageType(), LANGUAGE_AUTO);
    EXPECT_STREQ(manager.getString("MSG_OK"), "KO-OK");
    setDeviceLanguageSource([] { return std::string(); });  // fails: "en"
    EXPECT_EQ(LocalizeManager::getCurrentLanguage(), LANGUAGE_ENGLISH);
    // The table was loaded while the device reported "ko". After the reset the next lookup builds
    // it for the language reported now.
    manager.resetLocalizedString();
    EXPECT_STREQ(manager.getString("MSG_OK"), "OK");
}

TEST_F(LocalizeManagerTest, LanguageCodes) {
    // Codes do not map back one to one: "nb" is read as Norwegian here, while getLanguageIso gives
    // "no" for it below.
    EXPECT_EQ(LocalizeManager::getCurrentLanguage("nb"), LANGUAGE_NORWEGIAN);
    EXPECT_EQ(LocalizeManager::getCurrentLanguage("ja"), LANGUAGE_JAPANESE);
    EXPECT_EQ(LocalizeManager::getCurrentLanguage("th"), LANGUAGE_THAI);
    EXPECT_EQ(LocalizeManager::getCurrentLanguage("KO"), LANGUAGE_ENGLISH);  // case-sensitive
    EXPECT_EQ(LocalizeManager::getCurrentLanguage("ko-KR"), LANGUAGE_ENGLISH);
    EXPECT_EQ(LocalizeManager::getCurrentLanguage(""), LANGUAGE_ENGLISH);

    // A disabled language reports the English code, so the same call gives "no" only once
    // Norwegian is enabled.
    EXPECT_EQ(manager.getLanguageIso(LANGUAGE_NORWEGIAN), "en");  // disabled
    manager.setEnableLanguage(LANGUAGE_NORWEGIAN, true);
    EXPECT_EQ(manager.getLanguageIso(LANGUAGE_NORWEGIAN), "no");
    EXPECT_EQ(manager.getLanguageIso(LANGUAGE_KOREAN), "ko");
    manager.setEnableLanguage(LANGUAGE_DUTCH, true);
    // Enabling does not help Dutch, which still reports the English code.
    EXPECT_EQ(manager.getLanguageIso(LANGUAGE_DUTCH), "en");
    // The casts pass the raw values 16 and -1, and both end at the English code.
    EXPECT_EQ(manager.getLanguageIso(static_cast<PemtikLanguageType>(16)), "en");
    EXPECT_EQ(manager.getLanguageIso(static_cast<PemtikLanguageType>(-1)), "en");
    EXPECT_TRUE(manager.isEnabledLanguage(LANGUAGE_ENGLISH));
    EXPECT_FALSE(manager.isEnabledLanguage(LANGUAGE_FRENCH));
    manager.setEnableLanguage(static_cast<PemtikLanguageType>(99), true);  // ignored
    EXPECT_FALSE(manager.isEnabledLanguage(static_cast<PemtikLanguageType>(99)));
}

TEST_F(LocalizeManagerTest, LocalizedAssetNames) {
    manager.setSelectLanguage(LANGUAGE_JAPANESE);
    // The language code goes in before the extension, "title.png" becoming "title_ja.png", and the
    // new name is used only when such a file exists. Otherwise the given name comes back
    // unchanged, as in the next line.
    EXPECT_EQ(manager.getLocalizeFileName("image/title.png"), "image/title_ja.png");
    EXPECT_EQ(manager.getLocalizeFileName("image/other.png"), "image/other.png");  // absent
    EXPECT_EQ(manager.getLocalizeFileName("bgm.mp3"), "bgm.mp3");
    EXPECT_EQ(manager.getLocalizeFileName("image/title.WAV"), "image/title.WAV");
    EXPECT_EQ(manager.getLocalizeFileName("noextension"), "noextension");
    // Japanese is still the selected language, but once it is disabled the plain name is returned
    // even though "title_ja.png" exists.
    manager.setEnableLanguage(LANGUAGE_JAPANESE, false);
    EXPECT_EQ(manager.getLocalizeFileName("image/title.png"), "image/title.png");
}

TEST_F(LocalizeManagerTest, NoFilesLeaveTheTableEmptyAndRetry) {
    files().setSearchPaths({std::string(ZANDORIKS_FIXTURES_DIR) + "/none"});
    // This lookup finds no table files. The failure must not be remembered as a finished load, or
    // the lookup after the paths are corrected would return the key again.
    EXPECT_STREQ(manager.getString("MSG_OK"), "MSG_OK");
    files().setSearchPaths({std::string(ZANDORIKS_FIXTURES_DIR) + "/localize"});
    EXPECT_STREQ(manager.getString("MSG_OK"), "OK");  // the next lookup loads
}

}  // namespace

namespace {

// The tables the asset generator writes, read the way the game reads them.
TEST(LocalizeManagerResources, GeneratedTablesLoadForEveryOfferedLanguage) {
    // This test has no fixture, so it must put the search paths back itself on both ways out.
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({ZANDORIKS_RESOURCES_DIR});
    if (files.fullPathForFilename("csv/Common.csv").empty()) {
        // GTEST_SKIP returns from the test at once, so the paths have to be restored before it.
        files.setSearchPaths(saved);
        GTEST_SKIP() << "generated resources missing";
    }
    LocalizeManager manager;
    manager.addCsvFileName("csv/Common.csv");
    const PemtikLanguageType offered[] = {LANGUAGE_ENGLISH,   LANGUAGE_CHINESE, LANGUAGE_FRENCH,
                                          LANGUAGE_ITALIAN,   LANGUAGE_GERMAN,  LANGUAGE_SPANISH,
                                          LANGUAGE_RUSSIAN,   LANGUAGE_KOREAN,  LANGUAGE_JAPANESE,
                                          LANGUAGE_PORTUGUESE};
    std::set<std::string> shareTexts;
    for (PemtikLanguageType language : offered) {
        manager.setEnableLanguage(language, true);
        manager.setSelectLanguage(language);
        // A missing entry comes back as its key, so a text that differs from the key proves that
        // the entry was loaded.
        EXPECT_STRNE(manager.getString("BTN_TEXT_OK"), "BTN_TEXT_OK") << language;
        const std::string share = manager.getString("Play Kestrovanlind game");
        // Holds for English too, so the English column must not simply repeat the key.
        EXPECT_NE(share, "Play Kestrovanlind game") << language;
        shareTexts.insert(share);
    }
    // The set drops duplicates. It reaches ten only if all ten texts differ; one language falling
    // back to English would leave nine.
    EXPECT_EQ(shareTexts.size(), std::size(offered));  // each language its own column
    files.setSearchPaths(saved);
}

}  // namespace
