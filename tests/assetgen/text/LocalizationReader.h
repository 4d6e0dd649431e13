#pragma once

// An independent reading of the game's localization files, written from the rules the game's
// localization manager follows, so the tests check the generated tables the way the game will
// read them rather than the way the generator meant to write them.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen_test {

inline bool isTrimSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string trimField(std::string s) {
    size_t start = 0;
    while (start < s.size() && isTrimSpace(s[start])) ++start;
    s.erase(0, start);
    if (s.size() <= 1) return s;
    // From the end toward the second character; the first one is never looked at.
    size_t end = s.size();
    while (end > 1 && isTrimSpace(s[end - 1])) --end;
    if (end == 1 && isTrimSpace(s[1])) return s;
    s.erase(end);
    return s;
}

// Splits one line at commas; a field that starts with a double quote runs to the first comma
// after the next quote and loses its opening quote and the byte before that comma.
inline std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t p = 0;
    while (true) {
        if (p < n && text[p] == '"') {
            const size_t q = text.find('"', p + 1);
            if (q == std::string::npos) {
                const size_t s = text.find(',', p + 1);
                if (s == std::string::npos) {
                    out.push_back(text.substr(p + 1));
                    break;
                }
                out.push_back(text.substr(p + 1, s - p - 1));
                p = s + 1;
                continue;
            }
            const size_t s = text.find(',', q + 1);
            if (s == std::string::npos) {
                out.push_back(text.substr(p + 1, n - p - 2));
                break;
            }
            out.push_back(text.substr(p + 1, s - 1 - (p + 1)));
            p = s + 1;
        } else {
            const size_t s = text.find(',', p);
            if (s == std::string::npos) {
                out.push_back(text.substr(p));
                break;
            }
            out.push_back(text.substr(p, s - p));
            p = s + 1;
        }
    }
    for (auto& f : out) f = trimField(f);
    return out;
}

inline std::string replaceAll(std::string s, const std::string& find, const std::string& with) {
    for (size_t p = s.find(find); p != std::string::npos; p = s.find(find, p + with.size())) {
        s.replace(p, find.size(), with);
    }
    return s;
}

inline std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = content.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

inline bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

struct CsvLoadResult {
    std::map<std::string, std::string> table;
    size_t dataLinesRead = 0;  // data lines before the reader stopped
};

// Loads one CSV table into `table` for the language whose column header is `header`.
inline CsvLoadResult loadCsv(const std::string& content, const std::string& header,
                             std::map<std::string, std::string> table = {}) {
    CsvLoadResult result;
    result.table = std::move(table);
    const auto lines = splitLines(content);
    int languageCol = -1;
    int englishCol = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto fields = splitFields(lines[i]);
        if (fields.size() < 2) break;
        if (i == 0) {
            for (size_t c = 1; c < fields.size(); ++c) {
                if (fields[c] == "English") englishCol = static_cast<int>(c);
                if (fields[c] == header) {
                    languageCol = static_cast<int>(c);
                    break;
                }
            }
            continue;
        }
        if (languageCol < 0 && englishCol < 0) break;
        ++result.dataLinesRead;
        std::string value;
        if (languageCol >= 0 && fields.size() > static_cast<size_t>(languageCol)) {
            value = fields[static_cast<size_t>(languageCol)];
        } else if (englishCol >= 0 && fields.size() > static_cast<size_t>(englishCol)) {
            value = fields[static_cast<size_t>(englishCol)];
        }
        value = replaceAll(value, "\\n", "\n");
        if (!value.empty() && value.back() == '"') value.pop_back();
        if (!value.empty()) result.table[fields[0]] = value;
    }
    return result;
}

inline std::string trimBlanks(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// Loads a per-language key-value file ("KEY" = "TEXT"; lines).
inline std::map<std::string, std::string> loadKeyValueFile(const std::string& content) {
    std::map<std::string, std::string> table;
    for (const auto& line : splitLines(content)) {
        if (line.size() > 1 &&
            (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
             line.find("*/") != std::string::npos)) {
            continue;
        }
        const size_t p = line.find('=');
        if (p == std::string::npos) continue;
        std::string key = trimBlanks(p >= 1 ? line.substr(0, p - 1) : std::string());
        std::string value = trimBlanks(line.substr(p + 1));
        while (!key.empty() && key.front() == '"') key.erase(0, 1);
        while (!key.empty() && key.back() == '"') key.pop_back();
        while (!value.empty() && value.front() == '"') value.erase(0, 1);
        while (!value.empty() && value.back() == ';') value.pop_back();
        while (!value.empty() && value.back() == '"') value.pop_back();
        table[key] = replaceAll(value, "\\n", "\n");
    }
    return table;
}

}  // namespace assetgen_test
