/*
 * Feeds small translation sources, built as strings, to parseTranslations and checks both
 * outcomes. One test gives it sources with a single defect each and expects a refusal whose
 * message points at that defect. The other takes a good source through the parser,
 * writeLocalizedCsv and loadCsv, so that the writer is held to the rules of the reader. Both build
 * their blocks with entry().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assetgen/text/LocalizationReader.h"
#include "tools/assetgen/text/LocalizedCsvWriter.h"
#include "tools/assetgen/text/TranslationTable.h"

namespace assetgen_test {
namespace {

using assetgen::text::parseTranslations;
using assetgen::text::TextTable;

// One entry with the given English text and `other` in the nine other languages.
std::string entry(const std::string& key, const std::string& english, const std::string& other) {
    // The key has a line of its own and each text follows its language code and one blank:
    // entry("K", "Hello", "Hallo") gives "K", "en Hello", "ja Hallo" and so on to "zh Hallo".
    std::string s = key + "\nen " + english + "\n";
    for (const char* code : {"ja", "ko", "es", "pt", "ru", "de", "fr", "it", "zh"})
        s += std::string(code) + " " + other + "\n";
    return s;
}

TEST(TranslationSource, RejectsWhatTheGameCouldNotReadOrWouldShowWrongly) {
    struct Case {
        const char* name;
        std::string source;
        const char* mentions;
    };
    // Has no "[t.csv]" line, so it is refused on its own; placed twice under one table it makes
    // the duplicate key.
    const std::string full = entry("K", "Hello", "Hallo");
    const Case cases[] = {
        {"text before any table", full, "before the first"},
        {"missing language", "[t.csv]\nK\nen Hello\nja Konnichiwa\n", "has no Korean"},
        {"specifier dropped", "[t.csv]\n" + entry("K", "+%d Jewels", "Juwelen"), "format"},
        {"specifiers swapped", "[t.csv]\n" + entry("K", "%d of %s", "%s von %d"), "format"},
        {"straight quote", "[t.csv]\n" + entry("K", "Say \"hi\"", "Sag hallo"), "double quote"},
        {"outer blank", "[t.csv]\n" + entry("K", "Hello ", "Hallo"), "white space"},
        {"duplicate key", "[t.csv]\n" + full + "\n" + full, "twice"},
        {"unknown language", "[t.csv]\nK\nxx Hello\n", "language code"},
        {"empty text", "[t.csv]\n" + entry("K", "Hello", ""), "empty"},
        {"lone per cent", "[t.csv]\n" + entry("K", "Done: 100%", "Fertig: 100%"), "per cent"},
    };
    for (const auto& c : cases) {
        std::vector<TextTable> tables;
        std::string error;
        EXPECT_FALSE(parseTranslations(c.source, tables, error)) << c.name;
        // Comparing a fragment leaves the wording free, yet a refusal for some other reason still
        // fails the case.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    }
}

TEST(TranslationSource, WrittenTableReadsBackThroughTheGamesRules) {
    // "\\n" puts a backslash and an n in the source, and loadCsv turns the pair into a line feed.
    // In B the literal "%%" changes sides around "%.0f", which the parser must accept.
    const std::string source = "# note\n[t.csv]\n" + entry("A", "One, two", "Eins, zwei") + "\n" +
                               entry("Key with blanks", "Line1\\nLine2", "Zeile1\\nZeile2") + "\n" +
                               entry("B", "50%% off: %.0f", "%.0f: 50%% weg");
    std::vector<TextTable> tables;
    std::string error;
    ASSERT_TRUE(parseTranslations(source, tables, error)) << error;
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].file, "t.csv");
    const std::string csv = assetgen::text::writeLocalizedCsv(tables[0]);

    const auto english = loadCsv(csv, "English").table;
    EXPECT_EQ(english.at("A"), "One, two");
    EXPECT_EQ(english.at("Key with blanks"), "Line1\nLine2");
    EXPECT_EQ(english.at("B"), "50%% off: %.0f");
    const auto german = loadCsv(csv, "German").table;
    EXPECT_EQ(german.at("A"), "Eins, zwei");
    EXPECT_EQ(german.at("Key with blanks"), "Zeile1\nZeile2");
    // A language without a column of its own falls back to English.
    EXPECT_EQ(loadCsv(csv, "Thai").table.at("A"), "One, two");
}

}  // namespace
}  // namespace assetgen_test
