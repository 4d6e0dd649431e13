/*
 * Checks the reader of text-format bitmap font descriptions. `parse` takes the text and a name
 * used in its log lines, so most of this runs on strings without any file, while `load` is tried
 * with a path that does not exist. A good description must give back its metrics, glyphs, pages
 * and kerning; a bad one must give null and a log line naming the source.
 */
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// The sample mixes forms the parser has to accept: a line ending in \r\n, several spaces between
// fields, a space inside a quoted file name and negative numbers.
constexpr const char* kFont =
    "info face=\"PT Caption\" size=-32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
    "common lineHeight=40 base=31 scaleW=128 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"my font_0.png\"\n"
    "chars count=2\n"
    "char id=65   x=1 y=2 width=20 height=24 xoffset=-1 yoffset=6 xadvance=19 page=0 chnl=15\n"
    "char id=86 x=30 y=2 width=18 height=24 xoffset=0 yoffset=6 xadvance=18 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

TEST(BMFontConfiguration, ReadsMetricsGlyphsPagesAndKerning) {
    auto cfg = BMFontConfiguration::parse(kFont, "test.fnt");
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->getLineHeight(), 40);
    EXPECT_EQ(cfg->getBase(), 31);
    // The description says size=-32; the sign is dropped.
    EXPECT_EQ(cfg->getFontSize(), 32);
    ASSERT_EQ(cfg->getPageFiles().size(), 1u);
    EXPECT_EQ(cfg->getPageFiles()[0], "my font_0.png");
    // Glyphs are looked up by character code: 'A' is 65, the first char line. 'Z' is 90, which has
    // no line and so gives null.
    const auto* a = cfg->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 6);
    EXPECT_EQ(a->xAdvance, 19);
    EXPECT_EQ(cfg->glyph('Z'), nullptr);
    // Kerning belongs to an ordered pair: 65 then 86 ('A', 'V') has an entry of -3, while the
    // reverse has none and gives 0.
    EXPECT_EQ(cfg->kerning('A', 'V'), -3);
    EXPECT_EQ(cfg->kerning('V', 'A'), 0);
}

TEST(BMFontConfiguration, MalformedFilesAreRejectedWithALogLine) {
    const char* cases[] = {
        "",                                                                      // nothing at all
        "page id=0 file=\"a.png\"\n",                                            // no common line
        "common lineHeight=0 base=1\npage id=0 file=\"a.png\"\n",                // zero line height
        "common lineHeight=10 base=8\n",                                         // no page
        "common lineHeight=10\npage id=0 file=\"a.png\nchar id=1\n",             // unclosed quote
        "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=1\n",  // short char
        "common lineHeight=10\npage id=0 file=\"a.png\"\n"
        "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=3\n",  // char on a missing page
        "common lineHeight=10\npage id=1 file=\"a.png\"\n",         // page ids with a gap
        "common lineHeight=ten\npage id=0 file=\"a.png\"\n",        // not a number
    };
    for (const char* text : cases) {
        // The capture is made anew for each text, so every case has to log its own line.
        testsupport::LogCapture log;
        EXPECT_EQ(BMFontConfiguration::parse(text, "bad.fnt"), nullptr) << text;
        EXPECT_TRUE(log.contains("bad.fnt")) << text;
    }
}

TEST(BMFontConfiguration, MissingFileIsNullWithALogLine) {
    testsupport::LogCapture log;
    EXPECT_EQ(BMFontConfiguration::load("fonts/none_such.fnt"), nullptr);
    EXPECT_TRUE(log.contains("none_such.fnt"));
}

}  // namespace
}  // namespace engine
