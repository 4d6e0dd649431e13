#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include "engine/text/LineBreaking.h"

namespace engine {
namespace {

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    constexpr uint32_t R = 0xFFFD;
    struct Case {
        std::string bytes;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {'A', 0xE9, 0x4E2D, 0x1F600}},
        {"\xC0\xAF", {R}},           // overlong slash
        {"\xED\xA0\x80", {R}},       // surrogate half
        {"\xE4\xB8", {R}},           // cut short at the end
        {"\xE4x\xAD", {R, 'x', R}},  // cut short in the middle
        {"\xFF"
         "a",
         {R, 'a'}},  // never a lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8, EncodesEveryLengthAtItsBoundsAndDecodesBack) {
    const struct {
        uint32_t cp;
        size_t bytes;
    } cases[] = {{0x41, 1},  {0x7F, 1},   {0x80, 2},    {0x7FF, 2},
                 {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}};
    for (const auto& c : cases) {
        std::string out;
        appendUtf8(out, c.cp);
        EXPECT_EQ(out.size(), c.bytes) << std::hex << c.cp;
        EXPECT_EQ(decodeUtf8(out), std::vector<uint32_t>{c.cp}) << std::hex << c.cp;
    }
}

TEST(LineBreaking, WrapsAfterSpacesAndBetweenCJKAndCutsLongWords) {
    auto wrap = [](const std::string& text, float maxWidth) {
        const auto cps = decodeUtf8(text);
        const std::vector<float> adv(cps.size(), 10.f);
        std::vector<std::string> lines;
        for (const auto& l : LineBreaking::wrap(cps, adv, maxWidth)) {
            std::string s;
            for (size_t i = l.begin; i < l.end; ++i)
                s += static_cast<char>(cps[i] < 128 ? cps[i] : '#');
            lines.push_back(s);
        }
        return lines;
    };
    // "ab cd " is six characters, or 60, yet fits in 50 because the trailing space stays on the
    // line without being measured.
    EXPECT_EQ(wrap("ab cd ef", 50), (std::vector<std::string>{"ab cd ", "ef"}));
    EXPECT_EQ(wrap("ab cd ef", 40), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    EXPECT_EQ(wrap("abcdefgh", 30), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(wrap("中文中文", 20), (std::vector<std::string>{"##", "##"}));
    // Width 0 means no limit, so only newlines break. They are left out of the ranges, and two in
    // a row keep an empty line.
    EXPECT_EQ(wrap("a\n\nb", 0), (std::vector<std::string>{"a", "", "b"}));
    // Trailing spaces do not count toward the width.
    const auto cps = decodeUtf8("ab  ");
    EXPECT_FLOAT_EQ(LineBreaking::wrap(cps, std::vector<float>(cps.size(), 10.f), 0)[0].width,
                    20.f);
}

std::string utf8Of(uint32_t cp) {
    std::string out;
    engine::appendUtf8(out, cp);
    return out;
}

// Regression: a Japanese description wrapped its closing "。" onto a line of its own.
TEST(LineBreaking, PunctuationAndSmallKanaStayOnTheLineBefore) {
    auto wrap = [](const std::string& text, float maxWidth) {
        const auto cps = decodeUtf8(text);
        std::vector<std::string> lines;
        for (const auto& l :
             LineBreaking::wrap(cps, std::vector<float>(cps.size(), 10.f), maxWidth)) {
            std::string line;
            for (size_t i = l.begin; i < l.end; ++i) line += utf8Of(cps[i]);
            lines.push_back(line);
        }
        return lines;
    };
    const struct {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"寄せます。", 40, {"寄せま", "す。"}},  // a closing full stop
        {"アゲット", 20, {"ア", "ゲッ", "ト"}},  // a small tsu
        {"スキー", 20, {"ス", "キー"}},          // the long-vowel mark
        {"中「文」", 30, {"中", "「文」"}},      // brackets keep their text
        {"中文!", 20, {"中", "文!"}},            // Latin marks after Chinese
        {"中文中文", 20, {"中文", "中文"}},      // plain text breaks anywhere
        {"。。。。", 20, {"。。", "。。"}},      // no allowed break: cut anyway
        // Regression: Korean wrapped between the syllables of a word ("받으세/요."); it breaks
        // at spaces, and cuts only a word longer than the line.
        {"보석을 받으세요.", 60, {"보석을 ", "받으세요."}},
        {"보석을받으세요", 30, {"보석을", "받으세", "요"}},
        {"보석中文", 20, {"보석", "中文"}},  // Chinese beside it still breaks
    };
    for (const auto& c : cases) EXPECT_EQ(wrap(c.text, c.maxWidth), c.lines) << c.text;
}

}  // namespace
}  // namespace engine
