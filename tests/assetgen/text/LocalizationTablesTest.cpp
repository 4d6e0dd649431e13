#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "_common/StrUtil.h"
#include "tests/assetgen/text/GameTextKeys.h"
#include "tests/assetgen/text/LocalizationReader.h"

namespace assetgen_test {
namespace {

const std::string kResources = ZANDORIKS_RESOURCES_DIR;

// The tables in the order the localization manager reads them (the game's own table last, so
// it wins on a shared key).
const std::vector<std::string> kCsvFiles = {"commonlib/string/Common_Localized.csv",
                                            "csv/Common.csv"};

struct OfferedLanguage {
    const char* header;
    const char* iso;
};

const std::vector<OfferedLanguage> kLanguages = {
    {"English", "en"},    {"Japanese", "ja"}, {"Korean", "ko"}, {"Spanish", "es"},
    {"Portuguese", "pt"}, {"Russian", "ru"},  {"German", "de"}, {"French", "fr"},
    {"Italian", "it"},    {"Chinese", "zh"},
};

std::vector<std::string> specifiers(const std::string& text) {
    static const std::regex conversion(
        R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z)?[diouxXfFeEgGcsp%])");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it) {
        // A literal per cent sign takes no argument, so where it stands does not matter.
        if (it->str() != "%%") out.push_back(it->str());
    }
    return out;
}

// Per cent signs that are not part of any conversion (printf would misread the text).
size_t strayPercents(const std::string& text) {
    static const std::regex conversion(
        R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|z)?[diouxXfFeEgGcsp%])");
    const std::string rest = std::regex_replace(text, conversion, "");
    return static_cast<size_t>(std::count(rest.begin(), rest.end(), '%'));
}

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
        if (c == 0xED && (static_cast<unsigned char>(s[i + 1]) & 0xA0) == 0xA0)
            return false;  // surrogates
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

class LocalizationTables : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& file : kCsvFiles) {
            std::string content;
            ASSERT_TRUE(readWholeFile(kResources + "/" + file, content)) << file;
            contents_.push_back(content);
        }
    }

    // The string table the game builds for one language.
    std::map<std::string, std::string> tableFor(const std::string& header) const {
        std::map<std::string, std::string> table;
        for (const auto& content : contents_)
            table = loadCsv(content, header, std::move(table)).table;
        return table;
    }

    std::vector<std::string> contents_;
};

TEST_F(LocalizationTables, HeaderNamesKeyColumnThenEnglishBeforeEveryOtherLanguage) {
    for (size_t f = 0; f < contents_.size(); ++f) {
        const auto header = splitFields(splitLines(contents_[f])[0]);
        ASSERT_FALSE(header.empty());
        EXPECT_EQ(header[0], "Key") << kCsvFiles[f];
        ASSERT_GE(header.size(), 2u);
        // The reader stops at the selected language's column; English must come first or a
        // language column would hide it.
        EXPECT_EQ(header[1], "English") << kCsvFiles[f];
        std::set<std::string> columns(header.begin() + 1, header.end());
        for (const auto& lang : kLanguages)
            EXPECT_TRUE(columns.count(lang.header)) << kCsvFiles[f] << " " << lang.header;
    }
}

TEST_F(LocalizationTables, ReaderLoadsEveryRowWithAFieldPerColumn) {
    for (size_t f = 0; f < contents_.size(); ++f) {
        const auto lines = splitLines(contents_[f]);
        const size_t columns = splitFields(lines[0]).size();
        // A file ends with one line feed: the empty piece after it is where reading stops.
        ASSERT_TRUE(lines.back().empty()) << kCsvFiles[f];
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(splitFields(lines[i]).size(), columns) << kCsvFiles[f] << " line " << i + 1;
            EXPECT_EQ(lines[i].find('\r'), std::string::npos) << kCsvFiles[f] << " line " << i + 1;
        }
        // A blank or short line in the middle would silently drop every row after it.
        EXPECT_EQ(loadCsv(contents_[f], "Korean").dataLinesRead, lines.size() - 2) << kCsvFiles[f];
        EXPECT_TRUE(validUtf8(contents_[f])) << kCsvFiles[f];
    }
}

TEST_F(LocalizationTables, EveryKeyTheGameAsksForHasTextInEveryLanguage) {
    const auto keys = allKeys();
    for (const auto& lang : kLanguages) {
        const auto table = tableFor(lang.header);
        // Read a language's own column: a table that fell back to English would also pass the
        // non-empty check, so compare against English as well.
        const auto english = tableFor("English");
        size_t differing = 0;
        for (const auto& key : keys) {
            const auto it = table.find(key);
            ASSERT_NE(it, table.end()) << lang.header << ": " << key;
            EXPECT_FALSE(it->second.empty()) << lang.header << ": " << key;
            if (it->second != english.at(key)) ++differing;
        }
        if (std::string(lang.header) != "English") {
            EXPECT_GT(differing, keys.size() / 2)
                << lang.header << " mostly repeats the English texts";
        }
    }
}

TEST_F(LocalizationTables, TranslationsKeepTheEnglishFormatPlaceholdersInOrder) {
    const auto english = tableFor("English");
    for (const auto& lang : kLanguages) {
        const auto table = tableFor(lang.header);
        for (const auto& [key, value] : table) {
            EXPECT_EQ(specifiers(value), specifiers(english.at(key)))
                << lang.header << ": " << key << " = " << value;
            EXPECT_EQ(strayPercents(value), 0u) << lang.header << ": " << key << " = " << value;
        }
    }
    // The formats the game fills in carry the arguments it passes.
    EXPECT_EQ(specifiers(english.at("MSG_ADS_JEWEL_01")), std::vector<std::string>{"%d"});
    EXPECT_EQ(specifiers(english.at("+%d Jewels")), std::vector<std::string>{"%d"});
    EXPECT_EQ(specifiers(english.at("MSG_APP_INSTALL_REWARD")), std::vector<std::string>{"%d"});
    EXPECT_EQ(specifiers(english.at("alert_msg_svr_err_Unknown")), std::vector<std::string>{"%d"});
    EXPECT_EQ(specifiers(english.at("msg_install_event_remain")).size(), 3u);
    EXPECT_EQ(specifiers(english.at("msg_install_event_remain_days")).size(), 4u);
    for (int n = 1; n <= 5; ++n) {
        const auto sub = specifiers(english.at(formatted("MSG_ITEM_UPGRADE_SUB_%02d", n)));
        ASSERT_FALSE(sub.empty()) << n;
        EXPECT_EQ(sub[0].back(), 'f') << "the upgrade value is a real number: " << n;
    }
}

// Regression: the game over's "Tap to continue" sat under the offer's "Continue" but led to the
// title, so players threw the free continue away (German: "Fortfahren" under "Weiter").
TEST_F(LocalizationTables, TheGameOverTapIsNotWordedAsTheOffersContinue) {
    const struct {
        const char* header;
        std::vector<std::string> continueWords;  // stems that read as "continue" (lower case)
    } cases[] = {
        {"English", {"continu", "resume"}},
        {"Japanese", {"続", "コンティニュー"}},
        {"Korean", {"계속", "이어"}},
        {"Spanish", {"continu", "sigue", "seguir"}},
        {"Portuguese", {"continu", "seguir"}},
        {"Russian", {"продолж", "шанс"}},
        {"German", {"fortfahr", "fortsetz", "weiter"}},
        {"French", {"continu", "reprend"}},
        {"Italian", {"continu", "riprend"}},
        {"Chinese", {"继续"}},
    };
    for (const auto& c : cases) {
        const auto table = tableFor(c.header);
        ASSERT_TRUE(table.count("Tap_to_continue") && table.count("One_more_chance")) << c.header;
        std::string tap = table.at("Tap_to_continue");
        std::transform(tap.begin(), tap.end(), tap.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        for (const auto& word : c.continueWords)
            EXPECT_EQ(tap.find(word), std::string::npos) << c.header << ": " << tap;
    }
}

TEST_F(LocalizationTables, LocalizedKeyFormatsProduceKeysThatExist) {
    // The help popup localizes the format first and then formats the key with it, so every
    // language must keep the format as the key itself.
    struct Format {
        const char* key;
        int count;
    };
    const Format formats[] = {
        {"MSG_HELP_%03d", 5}, {"MSG_HELP_ITEM_NAME_%02d", 6}, {"MSG_HELP_ITEM_DESC_%02d", 6}};
    for (const auto& lang : kLanguages) {
        const auto table = tableFor(lang.header);
        for (const auto& f : formats) {
            const std::string format = table.at(f.key);
            for (int n = 1; n <= f.count; ++n) {
                const std::string key = formatted(format.c_str(), n);
                EXPECT_TRUE(table.count(key)) << lang.header << ": " << f.key << " gives " << key;
            }
        }
    }
}

TEST_F(LocalizationTables, LineBreaksAndCommasSurviveTheReader) {
    const auto english = tableFor("English");
    // Written as backslash-n in the file, read back as a line feed.
    EXPECT_NE(english.at("MSG_NEED_NETWORK").find('\n'), std::string::npos);
    EXPECT_EQ(english.at("MSG_NEED_NETWORK").find("\\n"), std::string::npos);
    // A Spanish text with a comma keeps it and loses its quotes.
    const auto spanish = tableFor("Spanish");
    const std::string& update = spanish.at("alarm_msg_update_min_ver");
    EXPECT_NE(update.find(", por favor"), std::string::npos) << update;
    EXPECT_EQ(update.find('"'), std::string::npos) << update;
    for (const auto& lang : kLanguages) {
        for (const auto& [key, value] : tableFor(lang.header)) {
            EXPECT_EQ(value.find('"'), std::string::npos) << lang.header << ": " << key;
            EXPECT_EQ(value, trimField(value)) << lang.header << ": " << key;
        }
    }
}

TEST_F(LocalizationTables, SharedLayerSplitsEveryLineAsTheseTestsDo) {
    // The shared layer's own splitter and trimmer are what the game uses; they must see the
    // same fields as the reading above, and every field must be valid UTF-8 for the labels.
    for (size_t f = 0; f < contents_.size(); ++f) {
        const auto lines = splitLines(contents_[f]);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> shared;
            for (const auto& token : StrUtil::getTokens(lines[i], ','))
                shared.push_back(StrUtil::Trim(token));
            EXPECT_EQ(shared, splitFields(lines[i])) << kCsvFiles[f] << " line " << i + 1;
            for (const auto& field : shared) {
                int bad = -1;
                EXPECT_TRUE(StrUtil::isValidUTF8(field, bad))
                    << kCsvFiles[f] << " line " << i + 1 << " at " << bad;
            }
        }
    }
}

TEST_F(LocalizationTables, KeyValueFilesMatchTheCsvTables) {
    for (const auto& lang : kLanguages) {
        std::string content;
        ASSERT_TRUE(readWholeFile(kResources + "/Localized_" + lang.iso, content)) << lang.iso;
        const auto kv = loadKeyValueFile(content);
        const auto csv = tableFor(lang.header);
        EXPECT_EQ(kv.size(), csv.size()) << lang.iso;
        for (const auto& [key, value] : csv) {
            const auto it = kv.find(key);
            ASSERT_NE(it, kv.end()) << lang.iso << ": " << key;
            EXPECT_EQ(it->second, value) << lang.iso << ": " << key;
        }
    }
}

}  // namespace
}  // namespace assetgen_test
