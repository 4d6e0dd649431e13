/*
 * Formats, trims, searches, checks and splits byte strings. Apart from format(), which reuses one
 * static buffer, the functions work only on their arguments and return new values. Sizes are
 * compared before any subtraction of lengths, because size_t would wrap below zero.
 */
#include "_common/StrUtil.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A fixed list rather than isspace, so the result does not depend on the locale and bytes of 0x80
// and above, which may be negative as char, are simply not blank.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

const char* StrUtil::format(const char* fmt, ...) {
    static char buffer[102400];
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // After a formatting error the buffer's content cannot be relied on, so callers get an empty
    // string instead.
    if (written < 0) buffer[0] = '\0';
    return buffer;
}

std::string StrUtil::toNumberCommaVal(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come form whole groups of three. For
        // 1234567 that is at i = 1 (6 left) and i = 4 (3 left); i > 0 keeps 123456 from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string StrUtil::toNumberSizeVal(uint64_t value) {
    static constexpr struct {
        uint64_t unit;
        const char* letter;
    } kUnits[] = {{1000000000000000000ULL, "E"},
                  {1000000000000000ULL, "P"},
                  {1000000000000ULL, "T"},
                  {1000000000ULL, "G"},
                  {1000000ULL, "M"},
                  {1000ULL, "K"},
                  {1ULL, ""}};
    // Zero is below every unit in the table, so the loop would leave the buffer unwritten. Any
    // other value stops at the unit 1 at the latest.
    if (value == 0) return "0";
    char buffer[64];
    for (const auto& u : kUnits) {
        if (value < u.unit) continue;
        // Exact multiples print without a decimal: 2000 gives "2K", while 1234567 leaves a
        // remainder and gives "1.2M". The unit 1 always divides evenly, so values below 1000 come
        // out as plain digits.
        if (value % u.unit == 0) {
            std::snprintf(buffer, sizeof buffer, "%llu%s",
                          static_cast<unsigned long long>(value / u.unit), u.letter);
        } else {
            // Single precision, as the displays always showed it.
            const float quotient = static_cast<float>(value) / static_cast<float>(u.unit);
            std::snprintf(buffer, sizeof buffer, "%.1f%s", static_cast<double>(quotient), u.letter);
        }
        break;
    }
    return buffer;
}

std::string StrUtil::TrimLeft(const std::string& text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    return text.substr(start);
}

std::string StrUtil::TrimRight(const std::string& text) {
    if (text.size() <= 1) return text;
    size_t last = text.size() - 1;
    while (last >= 1 && isBlank(text[last])) --last;
    if (last == 0) return text;  // the first byte is never examined
    return text.substr(0, last + 1);
}

std::string StrUtil::Trim(const std::string& text) {
    // Left first: the first byte, which TrimRight skips, is then not blank unless nothing is left.
    // All-blank text therefore becomes empty, while " a  " becomes "a  " by TrimRight's rule.
    return TrimRight(TrimLeft(text));
}

std::string StrUtil::ToLower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Only ASCII letters change; the bytes of multi-byte UTF-8 characters lie outside this
        // range and pass through intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string StrUtil::ToUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

int StrUtil::FindStrPos(const std::string& text, const char* pattern) {
    if (pattern == nullptr) return -1;
    const size_t pos = text.find(pattern);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string StrUtil::Right(const std::string& text, size_t n) {
    return n >= text.size() ? text : text.substr(text.size() - n);
}

bool StrUtil::isPrefix(const std::string& text, const std::string& prefix) {
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool StrUtil::isPostfix(const std::string& text, const std::string& suffix) {
    // The size test has to come first, since it keeps the start position from wrapping when suffix
    // is the longer one.
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string StrUtil::getOnlyFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/a" comes back whole, "/dir/a.png" gives "a.png", and "dir/" gives an empty string.
    if (slash == std::string::npos || slash == 0) return path;
    return path.substr(slash + 1);
}

bool StrUtil::isValidUTF8(const std::string& text, int& badPosition) {
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t continuation = 0;
        if (lead < 0x80) {
            continuation = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
        } else {
            // A byte that cannot start a character, such as a stray 0x80, fails here with
            // badPosition left as the caller passed it.
            return false;
        }
        for (size_t k = 1; k <= continuation; ++k) {
            const size_t at = i + k;
            if (at >= size) {
                badPosition = static_cast<int>(at);
                return false;
            }
            const auto byte = static_cast<unsigned char>(text[at]);
            // 0xED 0xA0.. 0xED 0xBF encode UTF-16 surrogates, which are not characters.
            const bool surrogate = k == 1 && lead == 0xED && (byte & 0xA0) == 0xA0;
            if ((byte & 0xC0) != 0x80 || surrogate) {
                badPosition = static_cast<int>(at);
                return false;
            }
        }
        // Steps over the lead byte and its continuation bytes, so i is always at the start of a
        // character when the loop repeats.
        i += continuation + 1;
    }
    return true;
}

std::string StrUtil::ReplaceString(const std::string& text, const std::string& find,
                                   const std::string& replacement) {
    std::string out = text;
    // An empty search text matches at every position, so the loop below would never end.
    if (find.empty()) return out;
    size_t pos = 0;
    while ((pos = out.find(find, pos)) != std::string::npos) {
        out.replace(pos, find.size(), replacement);
        // Resuming after the replacement means a replacement that contains the search text
        // cannot be found again (the old restart rule looped for ever on "a" -> "ab").
        pos += replacement.size();
    }
    return out;
}

// Returns at least one field: empty text gives one empty field, and "a," split at the comma gives
// "a" and "".
std::vector<std::string> StrUtil::getTokens(const std::string& text, char separator) {
    // A field that starts with a quote runs to the first separator after the next quote and
    // loses its opening quote and the byte before that separator; no escapes exist.
    std::vector<std::string> fields;
    const size_t size = text.size();
    size_t pos = 0;
    for (;;) {
        size_t sep;
        if (pos < size && text[pos] == '"') {
            const size_t close = text.find('"', pos + 1);
            if (close != std::string::npos) {
                sep = text.find(separator, close + 1);
                const size_t end = sep == std::string::npos ? size : sep;
                // For "a,b",c with the quotes in the text, close is 4 and sep is 5, so three bytes
                // from position 1 are taken: a,b. The separator inside the quotes is skipped
                // because the search starts after close.
                fields.push_back(text.substr(pos + 1, end - 1 - (pos + 1)));
            } else {
                // With no closing quote the field ends at the next separator like a plain one and
                // loses only its opening quote.
                sep = text.find(separator, pos + 1);
                const size_t end = sep == std::string::npos ? size : sep;
                fields.push_back(text.substr(pos + 1, end - (pos + 1)));
            }
        } else {
            sep = text.find(separator, pos);
            const size_t end = sep == std::string::npos ? size : sep;
            fields.push_back(text.substr(pos, end - pos));
        }
        if (sep == std::string::npos) break;
        pos = sep + 1;
    }
    return fields;
}
