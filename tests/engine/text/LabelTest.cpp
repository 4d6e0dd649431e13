/*
 * Exercises Label through what it measures and what it draws. The pixel tests place a label,
 * render it headless, read the frame back and compare its ink with the measured box or with
 * colours expected at chosen points. The bitmap font tests write small fonts and pictures into
 * temporary assets first, which makes advances and filled areas exact enough to add up by hand.
 * The remaining tests drive the setters and hand the factories absent or unfitting input, looking
 * for null or an empty size, often with a log line naming the file.
 */
#include "engine/text/Label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/NullRenderer.h"
#include "engine/text/FontResolver.h"
#include "engine/text/FontSource.h"
#include "engine/text/TTFConfig.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Starts inverted, so the first inked pixel sets all four bounds and a frame without ink leaves
// maxX at -1. The whole RGBA frame is kept in pixels for colour checks that the bounds cannot
// answer.
struct InkBox {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    std::vector<uint8_t> pixels;
};

class LabelPixelTest : public test::HeadlessRender {
protected:
    // Counts a pixel by its red byte alone, so white or red text registers while a pure blue
    // shadow or outline does not. The effect tests depend on this to tell the text from what is
    // drawn around it.
    InkBox inkOfFrame() {
        InkBox box;
        renderer().readPixels(0, 0, kWidth, kHeight, box.pixels);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Four bytes per pixel and kWidth pixels per row: pixel (x, y) starts at (y *
                // kWidth + x) * 4, where red comes first.
                if (box.pixels[static_cast<size_t>((y * kWidth + x) * 4)] > 100) {
                    box.minX = std::min(box.minX, x);
                    box.maxX = std::max(box.maxX, x);
                    box.minY = std::min(box.minY, y);
                    box.maxY = std::max(box.maxY, y);
                }
            }
        }
        return box;
    }
};

TEST_F(LabelPixelTest, MeasuredSizeMatchesTheDrawnPixels) {
    Label* l = Label::createWithSystemFont("Hey", "Helvetica-Bold", 24);
    ASSERT_NE(l, nullptr);
    // An anchor of (0, 0) makes the position the corner of the box, so ink columns and rows
    // compare directly with 4 plus the measured size.
    l->setAnchorPoint({0, 0});
    l->setPosition(4, 4);
    renderNode(l);
    const Size s = l->getContentSize();
    const InkBox ink = inkOfFrame();
    ASSERT_GE(ink.maxX, 0) << "nothing drawn";
    // Ink inside the measured box, filling its width up to the side bearings.
    EXPECT_GE(ink.minX, 4);
    EXPECT_LE(ink.minX, 4 + 3);
    EXPECT_LE(ink.maxX, 4 + static_cast<int>(s.width));
    EXPECT_GE(ink.maxX, 4 + static_cast<int>(s.width) - 4);
    EXPECT_GE(ink.minY, 4);
    EXPECT_LE(ink.maxY, 4 + static_cast<int>(s.height));
    // Cap height of a 24 px face: most of the box's height is ink.
    EXPECT_GE(ink.maxY - ink.minY, 14);
}

TEST_F(LabelPixelTest, ChineseLabelDrawsRealGlyphsNotBoxes) {
    Label* a = Label::createWithSystemFont("中", "HelveticaNeue", 40);
    Label* b = Label::createWithSystemFont("文", "HelveticaNeue", 40);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->hasMissingGlyphs());
    // The requested face supplies no glyph for this text, so the CJK fallback is the only family
    // listed.
    ASSERT_EQ(a->getFontFamilies().size(), 1u);
    EXPECT_NE(a->getFontFamilies()[0].find("CJK"), std::string::npos);
    std::vector<std::vector<uint8_t>> frames;
    for (Label* l : {a, b}) {
        l->setAnchorPoint({0, 0});
        l->setPosition(2, 2);
        renderNode(l);
        const InkBox ink = inkOfFrame();
        // Also catches an empty frame, whose untouched bounds would give -1 - (1 << 20), far below
        // 20.
        EXPECT_GT(ink.maxX - ink.minX, 20);
        frames.push_back(ink.pixels);
    }
    // Missing glyphs would all be the same box.
    EXPECT_NE(frames[0], frames[1]);
}

TEST_F(LabelPixelTest, ShadowIsDrawnOffsetInItsColour) {
    Label* l = Label::createWithSystemFont("I", "Helvetica-Bold", 40);
    ASSERT_NE(l, nullptr);
    l->setAnchorPoint({0, 0});
    l->setPosition(10, 10);
    // Red text over a blue shadow keeps the two apart by channel: inkOfFrame sees the text, the
    // scan below sees the shadow.
    l->setTextColor({255, 0, 0, 255});
    l->enableShadow({0, 0, 255, 255}, Size(8, 0));
    renderNode(l);
    const InkBox red = inkOfFrame();
    std::vector<uint8_t> px = red.pixels;
    int blueMaxX = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &px[static_cast<size_t>((y * kWidth + x) * 4)];
            if (p[2] > 200 && p[0] < 50) blueMaxX = std::max(blueMaxX, x);
        }
    }
    // The shadow lies 8 units to the right, so blue must reach past the last red column. With no
    // shadow drawn blueMaxX stays -1 and the check fails.
    EXPECT_GT(blueMaxX, red.maxX);
}

TEST_F(LabelPixelTest, OutlineRingsTheTextOnEverySide) {
    Label* l = Label::createWithSystemFont("I", "Helvetica-Bold", 40);
    ASSERT_NE(l, nullptr);
    l->setAnchorPoint({0, 0});
    l->setPosition(20, 10);
    l->setTextColor({255, 0, 0, 255});
    l->enableOutline({0, 0, 255, 255}, 4.f);
    EXPECT_TRUE(l->isOutlineEnabled());
    renderNode(l);
    const InkBox red = inkOfFrame();
    ASSERT_GE(red.maxX, 0) << "the text is not drawn over its outline";
    // The outline shows beyond the text's ink to the left, right, top and bottom.
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &red.pixels[static_cast<size_t>((y * kWidth + x) * 4)];
            // Only clearly blue pixels widen the bounds; the red text and strongly blended edge
            // pixels are passed over.
            if (p[2] <= 200 || p[0] >= 50) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    // The outline is 4 wide but 3 pixels are enough here, which leaves one for a soft outer edge
    // that misses the blue threshold.
    EXPECT_LE(left, red.minX - 3);
    EXPECT_GE(right, red.maxX + 3);
    EXPECT_LE(bottom, red.minY - 3);
    EXPECT_GE(top, red.maxY + 3);
    l->disableEffect();
    EXPECT_FALSE(l->isOutlineEnabled());
}

TEST(Label, SettersChangeTheMeasuredSizeAtOnce) {
    Label* l = Label::createWithSystemFont("", "HelveticaNeue", 20);
    ASSERT_NE(l, nullptr);
    // An empty string still makes a label, one with zero size, and it can be given text later.
    EXPECT_EQ(l->getContentSize(), Size::ZERO);
    l->setString("Options");
    const Size small = l->getContentSize();
    EXPECT_GT(small.width, 0.f);
    l->setSystemFontSize(40);
    // Twice the font size should give about twice the width; the factor 1.8 leaves room for
    // rounding of the advances.
    EXPECT_GT(l->getContentSize().width, small.width * 1.8f);
    // A width of 50 with height 0 fixes the width and lets the height follow the lines. "Options"
    // has no space to break at, so the extra lines come from cutting the word itself.
    l->setDimensions(50, 0);
    EXPECT_EQ(l->getContentSize().width, 50.f);
    EXPECT_GE(l->getStringNumLines(), 2);
    // Zero dimensions lift the width limit again, so the three lines counted next come from the
    // newlines alone.
    l->setDimensions(0, 0);
    l->setString("a\nb\nc");
    EXPECT_EQ(l->getStringNumLines(), 3);
}

TEST(Label, MissingFontsGiveAnEmptyLabelOrNullWithALogLine) {
    testsupport::LogCapture log;
    // The two factories fail differently: a missing TTF file still gives a label, only empty,
    // while a missing bitmap font gives null, which callers have to check for.
    Label* ttf = Label::createWithTTF("hi", "fonts/absent.ttf", 20);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("absent.ttf"));
    EXPECT_EQ(Label::createWithBMFont("fonts/absent.fnt", "12"), nullptr);
    EXPECT_TRUE(log.contains("absent.fnt"));
}

TEST(Label, FontFileLabelsWrapAtTheirLineWidth) {
    // The regular sans face's own file, wherever fontconfig keeps it.
    const FontSource* sans = FontResolver::getInstance().primarySource("HelveticaNeue");
    ASSERT_NE(sans, nullptr);
    Label* l = Label::createWithTTF(TTFConfig(sans->path, 20), "several words in a row here",
                                    TextHAlignment::CENTER, 90);
    ASSERT_NE(l, nullptr);
    // A zero size means the face could not be loaded from that path, so the test is skipped
    // instead of failing on the machine's font setup.
    if (l->getContentSize() == Size::ZERO) GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_GE(l->getStringNumLines(), 3);
    // The line width is checked as an upper limit, whereas setDimensions(50, 0) in the setter test
    // must report exactly its width.
    EXPECT_LE(l->getContentSize().width, 90.f);
    EXPECT_EQ(l->getFontFamilies(), std::vector<std::string>{"DejaVu Sans"});
}

// Provides a font with metrics simple enough to sum by hand: "1" advances 8, "2" advances 10, a
// space 5, and "2" moves 2 closer when it follows "1". The second font names a page picture that
// is not written, for the failure case.
class BitmapLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without the page picture.
        ASSERT_TRUE(assets.writePng("fonts/digits_0.png", 32, 16, [](int, int) {
            return Color4B{255, 255, 255, 255};
        }));
        assets.writeText(
            "fonts/digits.fnt",
            "info face=\"d\" size=16\n"
            "common lineHeight=18 base=14 scaleW=32 scaleH=16 pages=1\n"
            "page id=0 file=\"digits_0.png\"\n"
            "char id=49 x=0 y=0 width=6 height=12 xoffset=1 yoffset=2 xadvance=8 page=0\n"
            "char id=50 x=8 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=10 page=0\n"
            "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
            "kerning first=49 second=50 amount=-2\n");
        assets.writeText("fonts/nopage.fnt",
                         "common lineHeight=18 base=14\npage id=0 file=\"gone.png\"\n");
    }
    test::TempAssets assets;
};

TEST_F(BitmapLabelTest, WidthSumsAdvancesKerningAndExtraSpacing) {
    Label* l = Label::createWithBMFont("fonts/digits.fnt", "12");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isBitmapFont());
    // 8 - 2 (kerning) + 10.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 16.f);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 18.f);
    l->setAdditionalKerning(3);
    // The extra 3 is added once per character, the last one included: 16 + 2 * 3 = 22.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 22.f);
    l->setAdditionalKerning(0);
    l->setString("12 12 12");
    l->setMaxLineWidth(40);
    // "12 12" takes 16 + 5 + 16 = 37 and fits into 40; a third group would bring it to 58, so it
    // moves to a second line and the height becomes 2 * 18.
    EXPECT_EQ(l->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 36.f);
}

// The outline is sixteen copies of the text: drawn once into a texture, not every frame.
TEST_F(BitmapLabelTest, AnOutlinedLabelFillsOneQuadAFrameUntilItChanges) {
    Label* l = Label::createWithBMFont("fonts/digits.fnt", "12");
    ASSERT_NE(l, nullptr);
    l->enableOutline({0, 0, 0, 255}, 2.f);
    l->setAnchorPoint({0, 0});
    l->setPosition(20, 20);
    NullRenderer r;
    // Design size and frame size are both 100 x 100, so one font unit is one pixel and filled
    // pixels equal glyph areas.
    r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 100.f, 100.f), {100.f, 100.f});
    // Each call draws one whole frame, so the order of calls matters: the first after a change
    // also pays for filling the texture, the next one only for the quad.
    const auto frame = [&] {
        r.beginFrame();
        l->visit(r, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        r.endFrame();
        return r.getPixelsFilled();
    };
    // Glyphs 6 x 12 and 8 x 12, seventeen times; their box (13 x 12) and the outline's 2 units
    // round it, a pixel of margin more.
    const double copies = 17.0 * (6.0 * 12.0 + 8.0 * 12.0);
    // "1" covers 1 to 7 and "2" covers 6 to 14, giving a box 13 wide. With the outline and margin
    // on both sides that is 13 + 4 + 2 = 19 by 12 + 4 + 2 = 18.
    const double quad = 19.0 * 18.0;
    EXPECT_NEAR(frame(), copies + quad, 0.01);
    EXPECT_NEAR(frame(), quad, 0.01);
    EXPECT_EQ(r.getDrawCalls(), 1u);
    // The kerning entry holds for "1" before "2" only, so the reversed text gets none.
    l->setString("21");
    const double wider = 23.0 * 18.0;  // "2" at 0, "1" at 11 to 17: four units wider
    EXPECT_NEAR(frame(), copies + wider, 0.01) << "a new text is drawn anew";
    EXPECT_NEAR(frame(), wider, 0.01);
    l->setColor({200, 0, 0});
    EXPECT_NEAR(frame(), copies + wider, 0.01) << "a new colour is drawn anew";
    // Translucent copies show through each other: drawn straight, as they always were.
    l->setOpacity(128);
    // No quad is added here because the texture is bypassed; the frame fills just the seventeen
    // copies.
    EXPECT_NEAR(frame(), copies, 0.01);
}

TEST_F(BitmapLabelTest, MissingPagePictureGivesNull) {
    testsupport::LogCapture log;
    // The .fnt file exists, yet its absent page fails the whole label, and the log names the
    // picture.
    EXPECT_EQ(Label::createWithBMFont("fonts/nopage.fnt", "1"), nullptr);
    EXPECT_TRUE(log.contains("gone.png"));
}

// Glyph pictures read from the page: the image offset moves the font inside a larger sheet, and
// char-map cells are taken row by row from the top-left.
class BitmapLabelPixelTest : public test::HeadlessRender {};

TEST_F(BitmapLabelPixelTest, ImageOffsetMovesTheGlyphsOnTheirPage) {
    test::TempAssets assets;
    // Left half red, right half green: the offset font lives in the green half.
    ASSERT_TRUE(assets.writePng("fonts/sheet.png", 32, 16, [](int x, int) {
        return x < 16 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    }));
    assets.writeText("fonts/sheet.fnt",
                     "common lineHeight=12 base=12 scaleW=32 scaleH=16 pages=1\n"
                     "page id=0 file=\"sheet.png\"\n"
                     "char id=49 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=10\n");
    // The glyph's cell starts at (0, 0) in the red half. An offset of (16, 2) moves it to end at
    // (26, 14), wholly green and still inside the 32 x 16 sheet.
    const struct {
        Vec2 offset;
        Color4B ink;
    } cases[] = {{{0, 0}, {255, 0, 0, 255}}, {{16, 2}, {0, 255, 0, 255}}};
    for (const auto& c : cases) {
        Label* l =
            Label::createWithBMFont("fonts/sheet.fnt", "1", TextHAlignment::LEFT, 0, c.offset);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getImageOffset(), c.offset);
        // The offset moves the picture, not the text box.
        EXPECT_EQ(l->getContentSize(), Size(10, 12));
        l->setAnchorPoint({0, 0});
        l->setPosition(4, 4);
        renderNode(l);
        // The box starts at (4, 4) and measures 10 x 12, so (9, 10) is its centre, away from
        // blended edges.
        EXPECT_TRUE(test::colorNear(pixelAt(9, 10), c.ink, 8)) << "offset x " << c.offset.x;
    }
    Label* l = Label::createWithBMFont("fonts/sheet.fnt", "1");
    ASSERT_NE(l, nullptr);
    // Set after creation, the offset has to reach glyphs that were already laid out with none.
    l->setImageOffset({16, 0});
    l->setAnchorPoint({0, 0});
    l->setPosition(4, 4);
    renderNode(l);
    EXPECT_TRUE(test::colorNear(pixelAt(9, 10), {0, 255, 0, 255}, 8));
}

TEST_F(BitmapLabelPixelTest, CharMapDrawsEachCharacterFromItsCell) {
    // Cells of 8 x 8 in a 16 x 16 picture: '0' red, '1' green (top row), '2' blue, '3' white.
    Texture2D* tex = makeTexture(16, 16, [](int x, int y) {
        // Integer division finds the cell: x = 12, y = 3 gives 0 * 2 + 1 = 1, which is green.
        const int cell = (y / 8) * 2 + x / 8;
        const Color4B colors[] = {
            {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        return colors[cell];
    });
    ASSERT_NE(tex, nullptr);
    Label* l = Label::createWithCharMap(tex, 8, 8, '0');
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isBitmapFont());
    // The characters are out of cell order, so drawing the cells in sequence would not pass.
    l->setString("3021");
    EXPECT_EQ(l->getContentSize(), Size(32, 8));
    EXPECT_FALSE(l->hasMissingGlyphs());
    l->setAnchorPoint({0, 0});
    l->setPosition(0, 0);
    renderNode(l);
    // Samples at 4, 12, 20 and 28 are the centres of the four cells, 8 units apart.
    EXPECT_TRUE(test::colorNear(pixelAt(4, 4), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(test::colorNear(pixelAt(12, 4), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(test::colorNear(pixelAt(20, 4), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(test::colorNear(pixelAt(28, 4), {0, 255, 0, 255}, 8));
}

TEST(Label, CharMapCellsAndBadInput) {
    std::vector<uint8_t> px(24 * 10 * 4, 255);
    Texture2D* tex = Texture2D::createWithRGBA(24, 10, px.data(), px.size());
    ASSERT_NE(tex, nullptr);
    // Three cells of 8 x 10: "A", "B", "C"; anything else is missing and takes no room.
    Label* l = Label::createWithCharMap(tex, 8, 10, 'A');
    ASSERT_NE(l, nullptr);
    l->setString("CAB");
    EXPECT_EQ(l->getContentSize(), Size(24, 10));
    EXPECT_FALSE(l->hasMissingGlyphs());
    l->setString("AD");
    EXPECT_TRUE(l->hasMissingGlyphs());
    // "D" would be cell 3, but 24 / 8 gives only cells 0 to 2, so just the 8 units of "A" remain.
    EXPECT_EQ(l->getContentSize(), Size(8, 10));

    testsupport::LogCapture log;
    // A cell wider than the 24 pixel picture leaves no whole cell to draw from, and a zero width
    // cannot divide it.
    EXPECT_EQ(Label::createWithCharMap(tex, 30, 10, 'A'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(tex, 0, 10, 'A'), nullptr);
    // The cast picks the texture overload, since another one takes a file path.
    EXPECT_EQ(Label::createWithCharMap(static_cast<Texture2D*>(nullptr), 8, 10, 'A'), nullptr);
    EXPECT_EQ(Label::createWithCharMap("fonts/absent.png", 8, 10, 'A'), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_EQ(Label::createWithCharMap("fonts/absent.plist"), nullptr);
    EXPECT_TRUE(log.contains("absent.plist"));
}

}  // namespace
}  // namespace engine
