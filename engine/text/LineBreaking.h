#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where text may wrap: after spaces, and between characters of scripts written without spaces
// (Chinese, Japanese). Korean is written with spaces between words and breaks only there. A word
// longer than the line is cut between characters.
struct LineBreaking {
    struct Line {
        size_t begin = 0;  // code point indices, end exclusive; '\n' belongs to no line
        size_t end = 0;
        float width = 0.f;  // without trailing spaces
    };

    [[nodiscard]] static bool isSpace(uint32_t cp) {
        return cp == ' ' || cp == '\t' || cp == 0x3000;
    }
    [[nodiscard]] static bool isCJK(uint32_t cp) {
        return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
               (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
               (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
    }
    // Hangul syllables and letters: their words are kept whole, like Latin ones.
    [[nodiscard]] static bool isHangul(uint32_t cp) {
        return (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) ||
               (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
               (cp >= 0xD7B0 && cp <= 0xD7FF);
    }
    // Closing brackets and punctuation, small kana and the long-vowel mark never begin a line;
    // opening brackets never end one (the line-breaking rules of Japanese and Chinese).
    [[nodiscard]] static bool mayNotBeginLine(uint32_t cp);
    [[nodiscard]] static bool mayNotEndLine(uint32_t cp);
    [[nodiscard]] static bool canBreakBetween(uint32_t before, uint32_t after) {
        if (mayNotBeginLine(after) || mayNotEndLine(before)) return false;
        if (isSpace(before)) return true;
        const auto ideographic = [](uint32_t cp) { return isCJK(cp) && !isHangul(cp); };
        return ideographic(before) || ideographic(after);
    }

    // Splits at '\n' and, when maxWidth > 0, wraps so no line is wider than maxWidth.
    // advances[i] is the width code point i adds to its line.
    [[nodiscard]] static std::vector<Line> wrap(const std::vector<uint32_t>& codepoints,
                                                const std::vector<float>& advances, float maxWidth);
};

}  // namespace engine
