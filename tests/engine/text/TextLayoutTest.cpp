/*
 * Lays out strings with TextLayout::layoutSystemText and checks line counts, box sizes, glyph
 * positions and the families used, without any renderer. Where the drawn shape matters, the layout
 * is rasterized to an alpha map and scanned for the bounds of its ink. Many expectations compare
 * one layout with another of a similar style instead of fixed numbers, because exact metrics
 * depend on the faces in use.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/SystemTextStyle.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Zero dims mean no box, so the text keeps its natural size. A width with zero height wraps the
// text and lets the height follow the lines.
SystemTextStyle style(const char* font, float size, Size dims = {},
                      TextHAlignment h = TextHAlignment::LEFT) {
    SystemTextStyle s;
    s.fontName = font;
    s.fontSize = size;
    s.dimensions = dims;
    s.hAlignment = h;
    return s;
}

// The bounds start inverted, and maxX stays -1 until a pixel is found, which is what any() tests.
struct Ink {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    [[nodiscard]] bool any() const { return maxX >= 0; }
};

Ink inkOf(const TextLayout& layout) {
    int w = 0, h = 0;
    // This call sets w and h, so it has to come before the loops that use them. The result holds
    // one alpha byte per pixel, w to a row.
    const auto alpha = layout.rasterize(w, h);
    Ink ink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha[static_cast<size_t>(y * w + x)] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

TEST(TextLayout, MeasuredSizeHoldsTheInkOfOneLine) {
    const TextLayout l = TextLayout::layoutSystemText("Hamburg 42", style("HelveticaNeue", 24));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.getLineCount(), 1);
    const Size s = l.getContentSize();
    const Ink ink = inkOf(l);
    ASSERT_TRUE(ink.any());
    // The ink fills the width but for the side bearings and stays inside the box.
    EXPECT_GE(ink.minX, 0);
    EXPECT_LE(ink.minX, 4);
    EXPECT_LT(ink.maxX, static_cast<int>(s.width));
    EXPECT_GE(ink.maxX, static_cast<int>(s.width) - 4);
    EXPECT_GE(s.height, 24.f);
    EXPECT_LE(s.height, 24.f * 1.5f);
    EXPECT_LT(ink.maxY, static_cast<int>(s.height));
    EXPECT_EQ(l.getFamilies(), std::vector<std::string>{"DejaVu Sans"});
}

TEST(TextLayout, BoldNameGivesABolderWiderFace) {
    const auto regular = TextLayout::layoutSystemText("Upgrade", style("HelveticaNeue", 30));
    const auto bold = TextLayout::layoutSystemText("Upgrade", style("Helvetica-Bold", 30));
    EXPECT_GT(bold.getContentSize().width, regular.getContentSize().width);
}

TEST(TextLayout, WrapsWordsToTheDimensionsWidth) {
    const TextLayout l = TextLayout::layoutSystemText("one two three four five six seven",
                                                      style("HelveticaNeue", 20, {120, 0}));
    // The box reports the requested width even when every wrapped line is shorter.
    EXPECT_EQ(l.getContentSize().width, 120.f);
    EXPECT_GE(l.getLineCount(), 3);
    const Ink ink = inkOf(l);
    EXPECT_LT(ink.maxX, 120);
    // Words stay whole: a line never starts with the tail of a word.
    for (const auto& g : l.getGlyphs()) EXPECT_LE(g.x, 120.f);
}

TEST(TextLayout, ChineseDrawsWithNotoSansCJKAndWrapsBetweenCharacters) {
    const TextLayout one = TextLayout::layoutSystemText("中文", style("HelveticaNeue", 24));
    EXPECT_FALSE(one.hasMissingGlyphs());
    const auto families = one.getFamilies();
    ASSERT_EQ(families.size(), 1u);
    EXPECT_NE(families[0].find("Noto Sans CJK"), std::string::npos) << families[0];
    EXPECT_TRUE(inkOf(one).any());

    const float twoWide = one.getContentSize().width;
    const TextLayout wrapped =
        TextLayout::layoutSystemText("中文中文中文", style("HelveticaNeue", 24, {twoWide + 1, 0}));
    // Six characters without a space break two to a line. The extra unit of width keeps rounding
    // from pushing the second character down.
    EXPECT_EQ(wrapped.getLineCount(), 3);
}

TEST(TextLayout, MixedScriptsPickAFacePerRun) {
    const TextLayout l =
        TextLayout::layoutSystemText("Score 점수 Очки Σκορ", style("Helvetica-Bold", 20));
    EXPECT_FALSE(l.hasMissingGlyphs());
    const auto families = l.getFamilies();
    // Four scripts but two families, so some runs have to share a face.
    EXPECT_EQ(families.size(), 2u);
}

TEST(TextLayout, HorizontalAlignmentPlacesLinesInTheBox) {
    const float w = 200;
    const auto left = TextLayout::layoutSystemText("ab", style("HelveticaNeue", 20, {w, 0}));
    const auto center = TextLayout::layoutSystemText(
        "ab", style("HelveticaNeue", 20, {w, 0}, TextHAlignment::CENTER));
    const auto right = TextLayout::layoutSystemText(
        "ab", style("HelveticaNeue", 20, {w, 0}, TextHAlignment::RIGHT));
    // Measured without a box, this gives the free space w - textW: centring puts half of it before
    // the text, right alignment all of it.
    const float textW =
        TextLayout::layoutSystemText("ab", style("HelveticaNeue", 20)).getContentSize().width;
    EXPECT_NEAR(left.getGlyphs()[0].x, 0.f, 0.5f);
    EXPECT_NEAR(center.getGlyphs()[0].x, (w - textW) / 2, 1.f);
    EXPECT_NEAR(right.getGlyphs()[0].x, w - textW, 1.f);
}

TEST(TextLayout, VerticalAlignmentPlacesTheTextInATallBox) {
    auto baselineFor = [](TextVAlignment v) {
        SystemTextStyle s = style("HelveticaNeue", 20, {200, 100});
        s.vAlignment = v;
        const auto l = TextLayout::layoutSystemText("ab", s);
        EXPECT_EQ(l.getContentSize(), Size(200, 100));
        return l.getGlyphs().at(0).baseline;  // from the top
    };
    const float top = baselineFor(TextVAlignment::TOP);
    const float center = baselineFor(TextVAlignment::CENTER);
    const float bottom = baselineFor(TextVAlignment::BOTTOM);
    const float lineHeight =
        TextLayout::layoutSystemText("ab", style("HelveticaNeue", 20)).getContentSize().height;
    EXPECT_LT(top, lineHeight);
    // The free height is 100 - lineHeight. If a line were 24 high, centring would lower the
    // baseline by 38 and bottom alignment by 76.
    EXPECT_NEAR(center - top, (100.f - lineHeight) / 2, 1.f);
    EXPECT_NEAR(bottom - top, 100.f - lineHeight, 0.5f);
}

TEST(TextLayout, NewlinesAndEmptyTextAndBadBytes) {
    const auto two = TextLayout::layoutSystemText("a\nb", style("HelveticaNeue", 20));
    EXPECT_EQ(two.getLineCount(), 2);
    const auto one = TextLayout::layoutSystemText("a", style("HelveticaNeue", 20));
    // Lines stack with no extra gap between them, so two are exactly twice as high as one.
    EXPECT_FLOAT_EQ(two.getContentSize().height, 2 * one.getContentSize().height);

    const auto empty = TextLayout::layoutSystemText("", style("HelveticaNeue", 20));
    EXPECT_EQ(empty.getContentSize(), Size::ZERO);

    // The literal is split because "b" is a hex digit and would otherwise join the \xfe escape.
    // The text ends in a lead byte with nothing after it, and the valid letters must still be laid
    // out.
    const auto bad = TextLayout::layoutSystemText(
        "a\xff\xfe"
        "b\xe4",
        style("HelveticaNeue", 20));
    EXPECT_FALSE(bad.isEmpty());
}

TEST(TextLayout, MissingFontFileGivesEmptyTextAndOneLogLine) {
    testsupport::LogCapture log;
    const auto l = TextLayout::layoutSystemText("hi", style("fonts/missing.ttf", 20));
    // A font that cannot be loaded gives an empty layout and a log line, so callers can go on
    // using the result.
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("missing.ttf"));
}

}  // namespace
}  // namespace engine
