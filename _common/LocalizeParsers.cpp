/*
 * Turns the text of localization files into entries of the caller's map, which is added to and not
 * cleared. Both parsers walk over line views into `content` and copy only what they store, so the
 * text has to live just for the call. They differ on odd lines: the key-value parser skips them
 * and goes on, the CSV parser stops at the first line that is too short.
 */
#include "_common/LocalizeParsers.h"

#include <vector>

#include "_common/StrUtil.h"

namespace {

// Blank lines are kept as empty views, because the CSV parser ends on them; a final line feed adds
// no extra line. "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= content.size()) {
        const size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < content.size()) lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string_view trimBlanksAndTabs(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string_view stripLeading(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    return text;
}

std::string_view stripTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

// Looks inside quoted text too: "a" = "b//c"; is skipped as a whole.
bool hasCommentMark(std::string_view line) {
    return line.size() > 1 &&
           (line.find("/*") != std::string_view::npos ||
            line.find("//") != std::string_view::npos || line.find("*/") != std::string_view::npos);
}

}  // namespace

void parseLocalizedKeyValues(std::string_view content, std::map<std::string, std::string>& table) {
    for (std::string_view line : splitLines(content)) {
        if (hasCommentMark(line)) continue;
        // The first "=" splits the line, so a value may contain "=" but a key may not.
        const size_t equals = line.find('=');
        // "=" first would leave a key ending before the line starts.
        if (equals == std::string_view::npos || equals == 0) continue;
        // The format puts a blank or a closing quote just before "=".
        std::string_view key = trimBlanksAndTabs(line.substr(0, equals - 1));
        std::string_view value = trimBlanksAndTabs(line.substr(equals + 1));
        key = stripTrailing(stripLeading(key, '"'), '"');
        // The order follows the line's end from the outside in: "Yes"; loses its opening quote,
        // then the semicolon, then the closing quote. A semicolon inside the quotes stays, since
        // stripping stops at the quote.
        value = stripTrailing(stripTrailing(stripLeading(value, '"'), ';'), '"');
        table[std::string(key)] = StrUtil::ReplaceString(std::string(value), "\\n", "\n");
    }
}

void parseLocalizedCsv(std::string_view content, const char* languageHeader,
                       std::map<std::string, std::string>& table) {
    int languageColumn = -1;
    int englishColumn = -1;
    bool header = true;
    for (std::string_view line : splitLines(content)) {
        std::vector<std::string> fields = StrUtil::getTokens(std::string(line), ',');
        if (fields.size() < 2) return;  // a blank line ends the table
        for (std::string& field : fields) field = StrUtil::Trim(field);
        if (header) {
            header = false;
            // Column 0 (keys) is never looked at, so a byte-order mark there is harmless.
            for (size_t c = 1; c < fields.size(); ++c) {
                if (fields[c] == "English") englishColumn = static_cast<int>(c);
                if (languageHeader != nullptr && fields[c] == languageHeader) {
                    languageColumn = static_cast<int>(c);
                    // Stopping here loses no fallback: an English column further right could not
                    // help, as a row too short for this column is too short for that one as well.
                    break;
                }
            }
            continue;
        }
        // Without either column no row can give a text.
        if (languageColumn < 0 && englishColumn < 0) return;
        std::string value;
        // The fallback depends on the row's length, not on an empty cell. With English in column 1
        // and Korean in column 2, a row of two fields gives its English text, while an empty
        // Korean cell gives nothing.
        if (languageColumn >= 0 && fields.size() > static_cast<size_t>(languageColumn)) {
            value = fields[static_cast<size_t>(languageColumn)];
        } else if (englishColumn >= 0 && fields.size() > static_cast<size_t>(englishColumn)) {
            value = fields[static_cast<size_t>(englishColumn)];
        }
        value = StrUtil::ReplaceString(value, "\\n", "\n");
        // Also cleans a quoted last cell of a CR LF file.
        if (!value.empty() && value.back() == '"') value.pop_back();
        // Skipping empty values leaves a text that an earlier file stored under the same key.
        if (!value.empty()) table[fields[0]] = value;
    }
}
