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
    EXPECT_EQ(wrap("ab cd ef", 50), (std::vector<std::string>{"ab cd ", "ef"}));
    EXPECT_EQ(wrap("ab cd ef", 40), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    EXPECT_EQ(wrap("abcdefgh", 30), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(wrap("中文中文", 20), (std::vector<std::string>{"##", "##"}));
    EXPECT_EQ(wrap("a\n\nb", 0), (std::vector<std::string>{"a", "", "b"}));
    // Trailing spaces do not count toward the width.
    const auto cps = decodeUtf8("ab  ");
    EXPECT_FLOAT_EQ(LineBreaking::wrap(cps, std::vector<float>(cps.size(), 10.f), 0)[0].width,
                    20.f);
}

}  // namespace
}  // namespace engine
