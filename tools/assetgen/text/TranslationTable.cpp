/*
 * Parses the translation source line by line into tables and checks it on the way.
 * parseTranslations() feeds each line to Parser::line(), which opens a table, a key or a language
 * text depending on the line and on whether an entry is open. closeEntry() checks the collected
 * entry as a whole and moves it into the last table. The first error stops the parse, and its
 * message goes to the caller's string.
 */
#include "tools/assetgen/text/TranslationTable.h"

#include <set>
#include <sstream>

#include "tools/assetgen/text/FormatPlaceholders.h"

namespace assetgen::text {
namespace {

int languageIndex(std::string_view code) {
    for (size_t i = 0; i < kLanguageCount; ++i) {
        if (kLanguages[i].code == code) return static_cast<int>(i);
    }
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Texts must survive the game's CSV reader: it trims white space, has no escape for a double
// quote and splits lines at line feeds.
std::string checkText(const std::string& text) {
    // Returns the end of a sentence that the caller starts with the key, or an empty string when
    // the text is fine. The empty check must come first, since front() and back() need a
    // character.
    if (text.empty()) return "is empty";
    if (isBlank(text.front()) || isBlank(text.back())) return "starts or ends with white space";
    if (text.find('"') != std::string::npos) return "holds a straight double quote";
    for (char c : text) {
        if (c == '\t' || c == '\r') return "holds a tab or carriage return";
    }
    bool stray = false;
    formatSpecifiers(text, &stray);
    if (stray) return "holds a % that starts no conversion (write %% for a per cent sign)";
    return {};
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out.empty() ? "none" : out;
}

// State carried from line to line. The tables and error are the caller's own objects, so results
// appear there directly. The member order matters, because parseTranslations() fills the struct by
// position.
struct Parser {
    std::vector<TextTable>& tables;
    std::string& error;
    // Not reset at a new table, so the same key in two tables is an error.
    std::set<std::string> keys;
    TextEntry entry;
    // Marks the languages given for the open entry, by index in kLanguages.
    std::array<bool, kLanguageCount> seen{};
    bool open = false;

    bool fail(int line, const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // Does nothing when no entry is open, so repeated blank lines are harmless.
    bool closeEntry() {
        if (!open) return true;
        open = false;
        for (size_t i = 0; i < kLanguageCount; ++i) {
            if (!seen[i]) {
                return fail(entry.line, "\"" + entry.key + "\" has no " +
                                            std::string(kLanguages[i].csvHeader) + " text");
            }
        }
        // Compares with English, at index 0, in order: "%s %d" against "%d %s" is an error even
        // though both hold the same conversions. "%%" is not in the lists, so its count may
        // differ.
        const auto english = formatSpecifiers(entry.values[0]);
        for (size_t i = 1; i < kLanguageCount; ++i) {
            const auto other = formatSpecifiers(entry.values[i]);
            if (other != english) {
                return fail(entry.line, "\"" + entry.key + "\" in " +
                                            std::string(kLanguages[i].csvHeader) + " has format " +
                                            joined(other) + " but English has " + joined(english));
            }
        }
        tables.back().entries.push_back(std::move(entry));
        entry = {};
        return true;
    }

    bool line(int number, const std::string& text) {
        // Skipped before anything else, so a comment line may stand inside an entry without
        // closing it.
        if (!text.empty() && text[0] == '#') return true;
        if (text.empty()) return closeEntry();
        if (text.front() == '[') {
            // The previous entry must be stored before the new table is added, as closeEntry()
            // appends to tables.back().
            if (!closeEntry()) return false;
            // Three characters is the least that leaves a name between the brackets.
            if (text.back() != ']' || text.size() < 3) return fail(number, "bad table header");
            tables.push_back({text.substr(1, text.size() - 2), {}});
            return true;
        }
        if (tables.empty()) return fail(number, "text before the first [table]");
        if (!open) {
            if (text.find('"') != std::string::npos || text.find('=') != std::string::npos ||
                isBlank(text.front()) || isBlank(text.back())) {
                return fail(number, "key \"" + text + "\" holds a quote, '=' or outer blanks");
            }
            if (!keys.insert(text).second)
                return fail(number, "key \"" + text + "\" appears twice");
            entry = {};
            entry.key = text;
            entry.line = number;
            seen = {};
            open = true;
            return true;
        }
        // "en Hello" has its space at 2, giving code "en" and text "Hello". A second space would
        // belong to the text and be refused by checkText(). Without a space the whole line is
        // taken as the code and the check below rejects it.
        const size_t space = text.find(' ');
        const int lang = languageIndex(text.substr(0, space));
        if (space == std::string::npos || lang < 0) {
            return fail(number, "expected a language code and a text, got \"" + text + "\"");
        }
        const std::string value = text.substr(space + 1);
        if (seen[static_cast<size_t>(lang)]) return fail(number, "language given twice");
        if (const std::string bad = checkText(value); !bad.empty()) {
            return fail(number, "text of \"" + entry.key + "\" " + bad);
        }
        seen[static_cast<size_t>(lang)] = true;
        entry.values[static_cast<size_t>(lang)] = value;
        return true;
    }
};

}  // namespace

bool parseTranslations(const std::string& source, std::vector<TextTable>& tables,
                       std::string& error) {
    tables.clear();
    Parser parser{tables, error, {}, {}, {}, false};
    std::istringstream in(source);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // The source is split at line feeds only, so the carriage return of a CRLF line end is
        // removed here; otherwise a blank line would not look empty.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // On failure the tables read so far stay in the output, so callers must go by the return
        // value.
        if (!parser.line(number, text)) return false;
    }
    // The last entry may end at the end of the source without a blank line, so it is checked and
    // stored here.
    if (!parser.closeEntry()) return false;
    if (tables.empty()) {
        error = "no tables";
        return false;
    }
    return true;
}

}  // namespace assetgen::text
