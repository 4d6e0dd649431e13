#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Byte-string helpers shared by every part of the game. UTF-8 text is treated as bytes except
// by isValidUTF8. Everything here is stateless except format(), which formats into one
// shared buffer.
class StrUtil {
public:
    // printf-style into the shared 102400-byte buffer (longer results are cut). The pointer
    // stays valid until the next call; main thread only.
    static const char* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // 1234567 -> "1,234,567".
    static std::string toNumberCommaVal(uint64_t value);
    // 1500 -> "1.5K", 2000 -> "2K", 5000000000000 -> "5T".
    static std::string toNumberSizeVal(uint64_t value);

    static std::string TrimLeft(const std::string& text);
    // Never looks at the first byte: when everything after it is white space the text comes
    // back unchanged ("a  " stays, "ab  " becomes "ab"). The save codec depends on this.
    static std::string TrimRight(const std::string& text);
    static std::string Trim(const std::string& text);
    static std::string ToLower(const std::string& text);
    static std::string ToUpper(const std::string& text);

    // Byte position of the first occurrence, -1 when absent or pattern is null; "" gives 0.
    static int FindStrPos(const std::string& text, const char* pattern);
    // The last n bytes; the whole text when n exceeds its length.
    static std::string Right(const std::string& text, size_t n);
    static bool isPrefix(const std::string& text, const std::string& prefix);
    static bool isPostfix(const std::string& text, const std::string& suffix);
    // After the last "/", unless there is none or the only one leads the path.
    static std::string getOnlyFileName(const std::string& path);
    // On a bad or missing continuation byte, badPosition receives its position.
    static bool isValidUTF8(const std::string& text, int& badPosition);

    // Every occurrence of find replaced; the search resumes after each replacement.
    static std::string ReplaceString(const std::string& text, const std::string& find,
                                     const std::string& replacement);
    // The fields of one line, with the tables' quoting rule (see the source).
    static std::vector<std::string> getTokens(const std::string& text, char separator);
};
