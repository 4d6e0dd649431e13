/*
 * Checks that PNG input of many kinds ends up as plain RGBA bytes, that encoding and decoding lose
 * nothing, and that bad input leaves an empty image. Most pictures are assembled chunk by chunk by
 * PngBuilder, so the expected pixels can be worked out by hand and do not depend on the project's
 * own encoder. Valid bytes go through initWithPngData and are compared by pixel. Damaged ones must
 * fail, clear the image and log one line each.
 */
#include "engine/io/Image.h"

#include <gtest/gtest.h>

#include "tests/engine/io/PngBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Image;
using testsupport::PngBuilder;

// These are the colour type numbers of the PNG header. They are sums of flags: 1 for palette, 2
// for colour and 4 for alpha, so 6 is colour with alpha.
constexpr uint8_t kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> png;
    uint32_t width;
    std::vector<uint32_t> expected;  // 0xRRGGBBAA, first row
};

// Each picture is one row high, and its image data starts with filter byte 0, meaning unfiltered
// samples. When adding a case, keep that byte and give one expected value per column.
std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> cases;
    // The first pixel 10, 20, 30, 40 is 0A, 14, 1E, 28 in hex, which packs to 0x0A141E28.
    cases.push_back(
        {"rgba8",
         PngBuilder(2, 1, 8, kRgba).imageData({0, 10, 20, 30, 40, 50, 60, 70, 80}).finish(),
         2,
         {0x0A141E28, 0x323C4650}});
    cases.push_back(
        {"rgb8", PngBuilder(1, 1, 8, kRgb).imageData({0, 1, 2, 3}).finish(), 1, {0x010203FF}});
    // The tRNS chunk names one colour in 16-bit samples, here 1, 2, 3. The pixel equal to it gets
    // alpha 0 and the other stays opaque.
    cases.push_back({"rgb8 with colour key",
                     PngBuilder(2, 1, 8, kRgb)
                         .chunk("tRNS", {0, 1, 0, 2, 0, 3})
                         .imageData({0, 1, 2, 3, 9, 9, 9})
                         .finish(),
                     2,
                     {0x01020300, 0x090909FF}});
    cases.push_back(
        {"grey8", PngBuilder(1, 1, 8, kGrey).imageData({0, 77}).finish(), 1, {0x4D4D4DFF}});
    cases.push_back({"grey+alpha8",
                     PngBuilder(1, 1, 8, kGreyAlpha).imageData({0, 77, 128}).finish(),
                     1,
                     {0x4D4D4D80}});
    // Three one-bit pixels sit in the top bits as 1, 0, 1 and the other five bits are padding. A
    // set bit must widen to 0xFF, not to 1.
    cases.push_back({"grey1",
                     PngBuilder(3, 1, 1, kGrey).imageData({0, 0b10100000}).finish(),
                     3,
                     {0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF}});
    // Alpha is given per palette entry: entry 0 is opaque red and entry 1 is green with alpha 0.
    // The green must survive although it is invisible.
    cases.push_back({"palette8 with transparency",
                     PngBuilder(2, 1, 8, kPalette)
                         .chunk("PLTE", {255, 0, 0, 0, 255, 0})
                         .chunk("tRNS", {255, 0})
                         .imageData({0, 0, 1})
                         .finish(),
                     2,
                     {0xFF0000FF, 0x00FF0000}});
    // The byte splits into the two-bit indexes 2, 1, 0 and two bits of padding, so the palette
    // colours come out in reverse order.
    cases.push_back({"palette2",
                     PngBuilder(3, 1, 2, kPalette)
                         .chunk("PLTE", {1, 1, 1, 2, 2, 2, 3, 3, 3})
                         .imageData({0, 0b10010000})
                         .finish(),
                     3,
                     {0x030303FF, 0x020202FF, 0x010101FF}});
    // Samples such as 0x8080 become 0x80 whether the decoder drops the low byte or scales by 257,
    // so either method passes.
    cases.push_back({"rgba16",
                     PngBuilder(1, 1, 16, kRgba)
                         .imageData({0, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0xFF, 0xFF})
                         .finish(),
                     1,
                     {0xFF0080FF}});
    cases.push_back({"grey16",
                     PngBuilder(1, 1, 16, kGrey).imageData({0, 0x80, 0x80}).finish(),
                     1,
                     {0x808080FF}});
    return cases;
}

TEST(Image, NormalisesEveryColourTypeToRgba8) {
    for (const auto& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image.initWithPngData(c.png.data(), c.png.size()));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), 1u);
        // Four bytes per pixel and no row padding, whatever the source format was.
        EXPECT_EQ(image.getData().size(), c.width * 4u);
        for (uint32_t x = 0; x < c.width; ++x) {
            EXPECT_EQ(image.getPixel(x, 0), c.expected[x]) << "x=" << x;
        }
    }
}

// Adam7 puts the pixels of an 8x8 picture into seven passes; a decoder that ignores interlace
// gets them all in the wrong places.
TEST(Image, DecodesInterlacedPictures) {
    // Red holds the column and green the row, so a misplaced pixel is recognisable. The largest
    // value is 7 * 30 = 210, which still fits a byte.
    const auto pixel = [](uint32_t x, uint32_t y) {
        return std::vector<uint8_t>{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 7,
                                    255};
    };
    // Each entry is first column, first row, column step and row step. The second pass, 4, 0, 8,
    // 8, therefore holds just the pixel at column 4 of row 0.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<uint8_t> scanlines;
    for (const auto& p : passes) {
        for (int y = p[1]; y < 8; y += p[3]) {
            // Every row of every pass has its own filter byte. The seven passes have 15 rows and
            // 64 pixels, giving 15 + 256 = 271 bytes.
            scanlines.push_back(0);
            for (int x = p[0]; x < 8; x += p[2]) {
                const auto px = pixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                scanlines.insert(scanlines.end(), px.begin(), px.end());
            }
        }
    }
    const auto png = PngBuilder(8, 8, 8, kRgba, 1).imageData(scanlines).finish();
    Image image;
    ASSERT_TRUE(image.initWithPngData(png.data(), png.size()));
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            // For column 1 and row 2 this gives 0x1E3C07FF.
            const uint32_t want = (x * 30 << 24) | (y * 30 << 16) | (7 << 8) | 255;
            ASSERT_EQ(image.getPixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(Image, EncodeDecodeRoundTripThroughAFile) {
    // Alpha varies too and is 0 for the first pixel, whose green is 255. The round trip therefore
    // fails if colours are multiplied by alpha or dropped under transparency.
    std::vector<uint8_t> rgba;
    for (uint32_t i = 0; i < 5 * 3; ++i) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>(i), static_cast<uint8_t>(i * 9)});
    }
    Image source;
    ASSERT_TRUE(source.initWithRgba(5, 3, rgba));
    // Column 5 is one past the end. A flat index without a range check would hit the first pixel
    // of the next row, which is not 0.
    EXPECT_EQ(source.getPixel(5, 0), 0u);  // outside

    const auto png = source.encodePng();
    Image fromMemory;
    ASSERT_TRUE(fromMemory.initWithPngData(png.data(), png.size()));
    EXPECT_EQ(fromMemory.getData(), rgba);

    testsupport::TempFolder dir;
    ASSERT_TRUE(source.saveToFile(dir.file("shot.png")));
    Image fromFile;
    ASSERT_TRUE(fromFile.initWithFile(dir.file("shot.png")));
    EXPECT_EQ(fromFile.getWidth(), 5u);
    EXPECT_EQ(fromFile.getHeight(), 3u);
    EXPECT_EQ(fromFile.getData(), rgba);
}

TEST(Image, BadInputGivesAnEmptyImageAndOneLogLine) {
    const auto good = PngBuilder(2, 1, 8, kRgba).imageData({0, 1, 2, 3, 4, 5, 6, 7, 8}).finish();
    auto badCrc = good;
    // The checksum stored in the chunk is left as it was, so it no longer matches the data.
    badCrc[20] ^= 0x40;  // inside IHDR's width field
    // The signature and the header chunk take 8 + 25 = 33 bytes, so the cut at 40 falls inside the
    // length and type of the IDAT chunk.
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
    // The forged size announces 20000 * 20000 * 4 = 1.6 billion bytes but supplies a single byte
    // of image data. Several other cases have correct checksums and fail on their content alone.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"truncated", truncated},
        {"bad crc", badCrc},
        {"zero width", PngBuilder(0, 1, 8, kRgba).imageData({0}).finish()},
        {"forged size", PngBuilder(20000, 20000, 8, kRgba).imageData({0}).finish()},
        {"short image data", PngBuilder(4, 4, 8, kRgba).imageData({0, 1, 2}).finish()},
        {"palette without PLTE", PngBuilder(1, 1, 8, kPalette).imageData({0, 0}).finish()},
        {"bad bit depth", PngBuilder(1, 1, 3, kRgb).imageData({0, 0}).finish()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        Image image;
        // The image starts out valid, so the checks below prove that a failed load clears old
        // pixels.
        ASSERT_TRUE(image.initWithRgba(1, 1, {1, 2, 3, 4}));
        EXPECT_FALSE(image.initWithPngData(bytes.data(), bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(image.getData().empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }

    testsupport::LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithFile("/no/such/picture.png"));
    // A 2 by 2 picture needs 16 bytes and gets 3. The image is still empty after this, which is
    // why the save that follows must fail as well.
    EXPECT_FALSE(image.initWithRgba(2, 2, {1, 2, 3}));
    EXPECT_FALSE(image.saveToFile("/tmp/never.png"));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
