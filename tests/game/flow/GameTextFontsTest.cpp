// The game's texts are drawn from its own subset faces: every character of every table in every
// language, and the language names the chooser writes itself, is in them; a character outside
// them still reaches the system's faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "_common/ui/LabelEx.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Utf8.h"
#include "game/flow/GameManager.h"

namespace {

namespace fs = std::filesystem;

class GameTextFonts : public ::testing::Test {
protected:
    void SetUp() override {
        _savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({ZANDORIKS_RESOURCES_DIR});
        engine::FontResolver::getInstance().forgetFamilies();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(_savedPaths);
        engine::FontResolver::getInstance().forgetFamilies();
    }
    std::vector<std::string> _savedPaths;
};

// Every text file the game reads its words from.
std::set<uint32_t> codepointsOfTheTables() {
    std::set<uint32_t> all;
    const fs::path root = ZANDORIKS_RESOURCES_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        const bool table = entry.path().extension() == ".csv" || name.rfind("Localized_", 0) == 0;
        if (!entry.is_regular_file() || !table) continue;
        const auto text = engine::FileUtils::getInstance()->getStringFromFile(entry.path());
        if (!text) continue;
        for (uint32_t cp : engine::decodeUtf8(*text)) all.insert(cp);
    }
    return all;
}

TEST_F(GameTextFonts, EveryTextOfTheGameIsInItsOwnFaces) {
    std::set<uint32_t> wanted = codepointsOfTheTables();
    ASSERT_GT(wanted.size(), 500u) << "the text tables were not found";
    for (const GameManager::Language& l : GameManager::languageTable) {
        for (uint32_t cp : engine::decodeUtf8(l.name)) wanted.insert(cp);
    }
    for (uint32_t cp = '0'; cp <= '9'; ++cp) wanted.insert(cp);
    engine::FontResolver& fonts = engine::FontResolver::getInstance();
    for (const char* font : {SYSTEM_FONT_BOLD, SYSTEM_FONT_REGULAR}) {
        SCOPED_TRACE(font);
        int missing = 0;
        for (uint32_t cp : wanted) {
            if (cp < 0x20 || fonts.gameFontsHave(font, cp)) continue;
            if (++missing <= 10) ADD_FAILURE() << "U+" << std::hex << cp << " is not in the faces";
        }
        EXPECT_EQ(missing, 0);
        const engine::FontSource* primary = fonts.primarySource(font);
        ASSERT_NE(primary, nullptr);
        EXPECT_EQ(fs::path(primary->path).parent_path().filename(), "fonts") << primary->path;
    }
}

TEST_F(GameTextFonts, ACharacterNoTextUsesComesFromTheSystem) {
    engine::FontResolver& fonts = engine::FontResolver::getInstance();
    const uint32_t rare = 0x9F98;  // 龘, in the system's CJK faces, in no game text
    EXPECT_FALSE(fonts.gameFontsHave(SYSTEM_FONT_BOLD, rare));
    const engine::FontSource* source = fonts.sourceFor(SYSTEM_FONT_BOLD, rare);
    ASSERT_NE(source, nullptr);
    const std::string resources = fs::weakly_canonical(ZANDORIKS_RESOURCES_DIR).string();
    EXPECT_NE(fs::weakly_canonical(source->path).string().rfind(resources, 0), 0u) << source->path;
    // The game's own faces still come first for what they have.
    const engine::FontSource* latin = fonts.sourceFor(SYSTEM_FONT_BOLD, 'A');
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(fs::weakly_canonical(latin->path).string().rfind(resources, 0), 0u) << latin->path;
}

}  // namespace
