/*
 * Creates LabelEx objects from a system font, a bitmap font, a character map and a TTF
 * configuration, and checks their measured size and settings. The bitmap and character map fonts
 * are generated by the tests with known cell widths, so exact sizes can be expected. The system
 * and TTF tests depend on the fonts installed on the machine and therefore compare sizes or use
 * bounds.
 */
#include "_common/ui/LabelEx.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/text/FontResolver.h"
#include "engine/text/FontSource.h"
#include "engine/text/TTFConfig.h"
#include "tests/common/ui/GameLabelFixtures.h"
#include "tests/engine/TempAssets.h"

namespace {

TEST(LabelExTest, CentredSystemLabelStartsEmptyAndMeasuresAtOnce) {
    LabelEx* title = LabelEx::createCenterSystemFont("Helvetica-Bold", 30.f, "", true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "");
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(title->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    title->setString("Upgrade");
    // Nothing is drawn between setString and this call, so the label has to lay out its text on
    // demand. The size is copied because the font change below alters it.
    const engine::Size big = title->getContentSize();
    EXPECT_GT(big.width, 0.f);
    title->setFontSize(15.f);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 15.f);
    EXPECT_LT(title->getContentSize().width, big.width);
    EXPECT_LT(title->getContentSize().height, big.height);
}

TEST(LabelExTest, BitmapFactoryAndMissingFiles) {
    uitest::GameLabelFixtures fixtures;
    LabelEx* digits = LabelEx::createWithBMFont("fonts/PT_Caption.fnt", "123");
    ASSERT_NE(digits, nullptr);
    // Three digits that advance 10 units each.
    EXPECT_FLOAT_EQ(digits->getContentSize().width, 30.f);
    // A missing font file gives null, not a label without glyphs.
    EXPECT_EQ(LabelEx::createWithBMFont("fonts/none.fnt", "1"), nullptr);
    LabelEx* shifted = LabelEx::createWithBMFont("fonts/PT_Caption.fnt", "1",
                                                 engine::TextHAlignment::LEFT, 0, {3.f, 4.f});
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->getImageOffset(), engine::Vec2(3.f, 4.f));
    // With neither font nor text the label still exists, with a size of zero.
    LabelEx* empty = LabelEx::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size::ZERO);
}

TEST(LabelExTest, CharMapFromPlistImageOrTextureAgree) {
    engine::test::TempAssets assets;
    // Ten digit cells of 12 x 20 in one row.
    ASSERT_TRUE(assets.writePng("fonts/digits_map.png", 120, 20, [](int, int) {
        return engine::Color4B{255, 255, 255, 255};
    }));
    // The plist describes the same grid as the other two calls: cells of 12 x 20, starting at
    // character 48, which is '0'. It names the picture without a folder, while both files lie in
    // fonts/.
    assets.writeText("fonts/digits_map.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<plist version=\"1.0\"><dict>\n"
                     "<key>version</key><integer>1</integer>\n"
                     "<key>textureFilename</key><string>digits_map.png</string>\n"
                     "<key>itemWidth</key><integer>12</integer>\n"
                     "<key>itemHeight</key><integer>20</integer>\n"
                     "<key>firstChar</key><integer>48</integer>\n"
                     "</dict></plist>\n");
    // The same white 120 x 20 picture as the PNG, as raw RGBA with four bytes per pixel, for the
    // route that starts from a texture.
    std::vector<uint8_t> px(120 * 20 * 4, 255);
    LabelEx* labels[] = {
        LabelEx::createWithCharMap("fonts/digits_map.plist"),
        LabelEx::createWithCharMap("fonts/digits_map.png", 12, 20, '0'),
        LabelEx::createWithCharMap(engine::Texture2D::createWithRGBA(120, 20, px.data(), px.size()),
                                   12, 20, '0'),
    };
    for (LabelEx* l : labels) {
        ASSERT_NE(l, nullptr);
        l->setString("2048");
        // Four characters of 12 units in one row of 20: 48 x 20.
        EXPECT_EQ(l->getContentSize(), engine::Size(48, 20));
        EXPECT_FALSE(l->hasMissingGlyphs());
        // Past the tenth cell nothing is drawn.
        l->setString(":");
        // ':' directly follows '9', so it would need an eleventh cell.
        EXPECT_TRUE(l->hasMissingGlyphs());
    }
    // A plist without its numbers gives null, not a label with a zero cell size.
    assets.writeText("fonts/broken_map.plist",
                     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>textureFilename</key><string>digits_map.png</string>"
                     "</dict></plist>");
    EXPECT_EQ(LabelEx::createWithCharMap("fonts/broken_map.plist"), nullptr);
}

TEST(LabelExTest, TtfConfigurationWrapsAtTheMaximumLineWidth) {
    // Looks up an installed font file by family name, so the test needs no fixed path.
    const engine::FontSource* sans =
        engine::FontResolver::getInstance().primarySource("HelveticaNeue");
    ASSERT_NE(sans, nullptr);
    const engine::TTFConfig config(sans->path, 20);
    LabelEx* one = LabelEx::createWithTTF(config, "several words in a row here");
    ASSERT_NE(one, nullptr);
    // A size of zero for a non-empty text means that the face gave no glyphs. There is nothing to
    // wrap then, so the test is skipped instead of failing.
    if (one->getContentSize() == engine::Size::ZERO) GTEST_SKIP() << "no sans face installed";
    EXPECT_EQ(one->getStringNumLines(), 1);
    // The unwrapped line has to be wider than 90, or the limit below would have nothing to break.
    EXPECT_GT(one->getContentSize().width, 90.f);
    LabelEx* wrapped = LabelEx::createWithTTF(config, "several words in a row here",
                                              engine::TextHAlignment::RIGHT, 90);
    ASSERT_NE(wrapped, nullptr);
    // A lower bound, because the exact number of lines depends on the glyph widths of the
    // installed font.
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    EXPECT_LE(wrapped->getContentSize().width, 90.f);
    EXPECT_EQ(wrapped->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    // The configuration's size is the label's size.
    EXPECT_FLOAT_EQ(wrapped->getSystemFontSize(), 20.f);
}

}  // namespace
