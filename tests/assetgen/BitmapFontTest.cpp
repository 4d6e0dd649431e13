// The caption font: the BMFont file parses, its page decodes and carries every glyph the
// number and text labels show, with kerning from the face.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "tests/assetgen/AssetFiles.h"

namespace assetgen_test {
namespace {

using Fields = std::map<std::string, std::string>;

// One line of the text format: a tag followed by key=value pairs (values may be quoted).
std::pair<std::string, Fields> parseLine(const std::string& line) {
    // The stream takes only the tag; the rest is scanned by index because a quoted value may hold
    // spaces. For example, page id=0 file="a b.png" gives the tag page and the fields id = 0 and
    // file = a b.png. An empty line gives an empty tag and no fields.
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    Fields fields;
    std::string rest;
    std::getline(in, rest);
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        const size_t eq = rest.find('=', i);
        // Text without a further '=' ends the scan, trailing blanks included.
        if (eq == std::string::npos) break;
        const std::string key = rest.substr(i, eq - i);
        size_t end = eq + 1;
        std::string value;
        if (end < rest.size() && rest[end] == '"') {
            const size_t close = rest.find('"', end + 1);
            // With no closing quote the length becomes huge and substr clamps it, so the value is
            // the rest of the line.
            value = rest.substr(end + 1, close - end - 1);
            end = close == std::string::npos ? rest.size() : close + 1;
        } else {
            const size_t space = rest.find(' ', end);
            value = rest.substr(end, space == std::string::npos ? std::string::npos : space - end);
            end = space == std::string::npos ? rest.size() : space;
        }
        fields[key] = value;
        // end lies behind the '=' in both branches, so each pass moves forward and the loop ends.
        i = end;
    }
    return {tag, fields};
}

// A missing key gives a number far below any real metric, so checks such as "greater than 0" or
// "equals 1" fail on it. A value that does not start with a number makes stoi throw, which ends
// the test as a failure.
int number(const Fields& f, const std::string& key) {
    const auto it = f.find(key);
    return it == f.end() ? -1000000 : std::stoi(it->second);
}

// The lines of one font file sorted by tag, with pages and chars keyed by id; a repeated id keeps
// its last line. kerningCount stays at -1 without a kernings line, which can never equal the size
// of the list.
struct Font {
    Fields info, common;
    std::map<int, std::string> pages;
    std::map<int, Fields> chars;
    int kerningCount = -1;
    std::vector<Fields> kernings;
};

// A missing file gives an empty Font and no failure here, so a test has to notice it through what
// it looks up.
Font loadFont() {
    Font font;
    const auto text = readText(resourcesDir() / "fonts" / "PT_Caption.fnt");
    if (!text) return font;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // The binding is not const because fields["file"] below uses operator[], which inserts an
        // empty name when the key is absent.
        auto [tag, fields] = parseLine(line);
        if (tag == "info")
            font.info = fields;
        else if (tag == "common")
            font.common = fields;
        else if (tag == "page")
            font.pages[number(fields, "id")] = fields["file"];
        else if (tag == "char")
            font.chars[number(fields, "id")] = fields;
        else if (tag == "kernings")
            font.kerningCount = number(fields, "count");
        else if (tag == "kerning")
            font.kernings.push_back(fields);
    }
    return font;
}

TEST(BitmapFontTest, ParsesWithOnePageThatDecodesAtTheStatedSize) {
    const Font font = loadFont();
    ASSERT_FALSE(font.common.empty()) << "PT_Caption.fnt missing or without a common line";
    EXPECT_GT(number(font.common, "lineHeight"), 0);
    EXPECT_GT(number(font.common, "base"), 0);
    EXPECT_LE(number(font.common, "base"), number(font.common, "lineHeight"));
    EXPECT_EQ(number(font.common, "pages"), 1);
    ASSERT_EQ(font.pages.size(), 1u);
    // at(0) also requires that the single page carries the id 0; another id would throw.
    const auto page = decodePng(resourcesDir() / "fonts" / font.pages.at(0));
    ASSERT_TRUE(page) << "font page does not decode";
    EXPECT_EQ(page->width, number(font.common, "scaleW"));
    EXPECT_EQ(page->height, number(font.common, "scaleH"));
}

TEST(BitmapFontTest, HasEveryGlyphTheLabelsShowInWhite) {
    const Font font = loadFont();
    const auto page = decodePng(resourcesDir() / "fonts" / "PT_Caption.png");
    ASSERT_TRUE(page);
    std::string needed = "0123456789,.+-x% !?:/()'\"#&*";
    for (char c = 'A'; c <= 'Z'; ++c) needed += c;
    for (char c = 'a'; c <= 'z'; ++c) needed += c;
    for (const char c : needed) {
        // Glyph ids equal the ASCII codes of these characters; the cast keeps the lookup value
        // from being negative where char is signed.
        const auto it = font.chars.find(static_cast<unsigned char>(c));
        ASSERT_NE(it, font.chars.end()) << "no glyph for '" << c << "'";
        const Fields& g = it->second;
        EXPECT_GT(number(g, "xadvance"), 0) << c;
        // A space needs an advance but no pixels, so it leaves before the box and ink checks.
        if (c == ' ') continue;
        const int x = number(g, "x"), y = number(g, "y"), w = number(g, "width"),
                  h = number(g, "height");
        ASSERT_GT(w, 0) << c;
        ASSERT_GT(h, 0) << c;
        // at() does no bounds check, so a box that runs past the right or bottom edge has to stop
        // the test before the pixel loops.
        ASSERT_LE(x + w, page->width) << c;
        ASSERT_LE(y + h, page->height) << c;
        EXPECT_GE(number(g, "yoffset"), 0) << c;
        int ink = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                const uint8_t* p = page->at(px, py);
                if (p[3] > 200) {
                    ++ink;
                    // The AND of the three channels is 255 only when each of them is 255; a pixel
                    // of 255, 255, 254 gives 254. Softer edge pixels are not judged.
                    EXPECT_EQ(p[0] & p[1] & p[2], 255) << "glyph '" << c << "' is not white";
                }
            }
        }
        // A box of 20 by 30 pixels needs more than 600 / 12 = 50 solid ones.
        EXPECT_GT(ink, w * h / 12) << "glyph '" << c << "' is too thin to read when small";
    }
}

// The face is rounded: where a glyph fills a corner of its ink box with a square stroke end in
// a plain bold face (the foot of "1", the arm of "T", the corners of "E", "L" and "7"), the very
// corner stays open while the stroke a few pixels in is solid.
TEST(BitmapFontTest, StrokeEndsAndCornersAreRounded) {
    const Font font = loadFont();
    const auto page = decodePng(resourcesDir() / "fonts" / "PT_Caption.png");
    ASSERT_TRUE(page);
    // The two flags pick a corner of the ink box; both false means top left.
    struct Corner {
        char c;
        bool right, bottom;
    };
    const Corner corners[] = {{'1', false, true},  {'1', true, true},  {'T', false, false},
                              {'T', true, false},  {'E', false, true}, {'E', true, false},
                              {'L', false, false}, {'L', true, true},  {'7', false, false}};
    for (const Corner& k : corners) {
        SCOPED_TRACE(std::string(1, k.c) + (k.right ? " right" : " left") +
                     (k.bottom ? " bottom" : " top"));
        const Fields& g = font.chars.at(static_cast<unsigned char>(k.c));
        const int x = number(g, "x"), y = number(g, "y"), w = number(g, "width"),
                  h = number(g, "height");
        // The ink box inside the glyph's cell.
        int minX = w, maxX = -1, minY = h, maxY = -1;
        // The cell may have blank space around the glyph, so the corners are found from pixels
        // above half opacity. The bounds start inverted and the first such pixel sets all four.
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                if (page->at(x + px, y + py)[3] <= 128) continue;
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        }
        // Still -1 when no pixel passed the threshold; the corner positions would then lie outside
        // the glyph.
        ASSERT_GE(maxX, 0);
        const int cx = k.right ? maxX : minX;
        const int cy = k.bottom ? maxY : minY;
        const int in = 5;
        // The second probe steps diagonally inward: for a bottom right corner at 19,29 it reads
        // 14,24. The corner itself can be open because the column and the row of the ink box may
        // come from different pixels.
        const int ix = k.right ? cx - in : cx + in;
        const int iy = k.bottom ? cy - in : cy + in;
        EXPECT_LT(page->at(x + cx, y + cy)[3], 100) << "a square corner";
        EXPECT_GT(page->at(x + ix, y + iy)[3], 200) << "no stroke in that corner";
    }
}

TEST(BitmapFontTest, DigitsShareOneWidthAndHeight) {
    // Counting numbers must not jitter: every digit advances the same and stands equally tall.
    const Font font = loadFont();
    ASSERT_TRUE(font.chars.count('0'));
    const int advance = number(font.chars.at('0'), "xadvance");
    const int top = number(font.chars.at('0'), "yoffset");
    for (char c = '1'; c <= '9'; ++c) {
        ASSERT_TRUE(font.chars.count(c));
        EXPECT_EQ(number(font.chars.at(c), "xadvance"), advance) << c;
        // Tops may differ by up to 2 pixels, whereas the advance has to match exactly.
        EXPECT_NEAR(number(font.chars.at(c), "yoffset"), top, 2) << c;
    }
}

TEST(BitmapFontTest, KerningPairsComeFromTheFaceAndNameKnownGlyphs) {
    const Font font = loadFont();
    ASSERT_EQ(font.kerningCount, static_cast<int>(font.kernings.size()));
    ASSERT_GT(font.kernings.size(), 0u);
    bool avTightens = false;
    for (const auto& k : font.kernings) {
        EXPECT_TRUE(font.chars.count(number(k, "first")));
        EXPECT_TRUE(font.chars.count(number(k, "second")));
        EXPECT_NE(number(k, "amount"), 0);
        // Kerning lines name glyphs by id, so character literals compare directly. Without an A-V
        // line the flag stays false and the check after the loop fails.
        if (number(k, "first") == 'A' && number(k, "second") == 'V')
            avTightens = number(k, "amount") < 0;
    }
    EXPECT_TRUE(avTightens) << "the classic A-V pair should pull together";
}

}  // namespace
}  // namespace assetgen_test
