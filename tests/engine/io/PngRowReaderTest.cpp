#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/io/Image.h"
#include "engine/io/PngRowReader.h"
#include "tests/engine/io/PngBuilder.h"

namespace engine {
namespace {

using testsupport::PngBuilder;

// Pixels no two rows or columns share, and that zlib cannot squeeze into a few bytes.
std::vector<uint8_t> noise(uint32_t w, uint32_t h) {
    std::vector<uint8_t> rgba(size_t{w} * h * 4);
    uint32_t state = 12345;
    for (uint8_t& b : rgba) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return rgba;
}

std::vector<uint8_t> pngOf(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) {
    Image image;
    EXPECT_TRUE(image.initWithRgba(w, h, rgba));
    return image.encodePng();
}

// Rows read in bands of any height, the last one short, are the rows of the whole picture.
TEST(PngRowReader, ReadsThePictureInBandsOfAnyHeight) {
    const std::vector<uint8_t> rgba = noise(7, 23);
    const std::vector<uint8_t> plain = pngOf(7, 23, rgba);
    // An interlaced picture is only whole after its last pass; its bands must still be right.
    std::vector<uint8_t> scanlines;
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
        for (int y = p[1]; y < 23; y += p[3]) {
            scanlines.push_back(0);
            for (int x = p[0]; x < 7; x += p[2]) {
                const uint8_t* px = rgba.data() + (y * 7 + x) * 4;
                scanlines.insert(scanlines.end(), px, px + 4);
            }
        }
    }
    const std::vector<uint8_t> interlaced =
        PngBuilder(7, 23, 8, 6, 1).imageData(scanlines).finish();

    for (const auto* png : {&plain, &interlaced}) {
        for (uint32_t band : {1u, 5u, 8u, 23u}) {
            SCOPED_TRACE(testing::Message()
                         << (png == &plain ? "plain" : "interlaced") << ", bands of " << band);
            PngRowReader reader;
            ASSERT_TRUE(reader.open(png->data(), png->size())) << reader.error();
            ASSERT_EQ(reader.width(), 7u);
            ASSERT_EQ(reader.height(), 23u);
            std::vector<uint8_t> got;
            while (reader.rowsRead() < reader.height()) {
                const uint32_t rows = std::min(band, reader.height() - reader.rowsRead());
                std::vector<uint8_t> part(size_t{rows} * 7 * 4);
                ASSERT_TRUE(reader.readRows(part.data(), rows)) << reader.error();
                got.insert(got.end(), part.begin(), part.end());
            }
            EXPECT_EQ(got, rgba);
            uint8_t more[28];
            EXPECT_FALSE(reader.readRows(more, 1)) << "read past the last row";
        }
    }
}

// Unfiltered scanlines of the picture, as a PNG's image data holds them.
std::vector<uint8_t> scanlinesOf(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < h; ++y) {
        out.push_back(0);
        out.insert(out.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
    }
    return out;
}

// A file cut short or damaged is refused before any row is decoded, so that a picture going
// into a texture in bands is never found bad half-way through.
TEST(PngRowReader, AFileCutShortOrDamagedIsRefusedAtOnce) {
    const std::vector<uint8_t> whole = pngOf(32, 64, noise(32, 64));
    std::vector<uint8_t> flipped = whole;
    flipped[whole.size() / 2] ^= 0x10;  // inside the image data
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"cut in the image data", {whole.begin(), whole.begin() + whole.size() / 2}},
        {"cut before the end chunk", {whole.begin(), whole.end() - 12}},
        {"cut inside the end chunk", {whole.begin(), whole.end() - 3}},
        {"a byte of image data changed", flipped},
    };
    for (const auto& [name, png] : cases) {
        SCOPED_TRACE(name);
        PngRowReader reader;
        EXPECT_FALSE(reader.open(png.data(), png.size()));
        EXPECT_FALSE(reader.error().empty());
        uint8_t row[32 * 4];
        EXPECT_FALSE(reader.readRows(row, 1));
    }
    // A damaged comment is libpng's to skip, as it always did: the picture still reads.
    std::vector<uint8_t> comment =
        PngBuilder(1, 1, 8, 6).chunk("tEXt", {'a', 0, 'b'}).imageData({0, 1, 2, 3, 4}).finish();
    comment[33 + 8] ^= 0x01;
    PngRowReader reader;
    ASSERT_TRUE(reader.open(comment.data(), comment.size())) << reader.error();
    uint8_t pixel[4];
    ASSERT_TRUE(reader.readRows(pixel, 1)) << reader.error();
    EXPECT_EQ(pixel[3], 4);
}

// Image data that breaks off inside a whole file: the first rows come, then a failure with a
// reason, and nothing after it.
TEST(PngRowReader, ImageDataThatBreaksOffFailsPartWayAndStaysFailed) {
    const std::vector<uint8_t> rgba = noise(32, 64);
    const std::vector<uint8_t> png =
        PngBuilder(32, 64, 8, 6).imageDataBrokenOff(scanlinesOf(32, 64, rgba), 60).finish();
    PngRowReader reader;
    ASSERT_TRUE(reader.open(png.data(), png.size())) << reader.error();
    std::vector<uint8_t> band(8 * 32 * 4);
    ASSERT_TRUE(reader.readRows(band.data(), 8)) << reader.error();
    EXPECT_TRUE(std::equal(band.begin(), band.end(), rgba.begin()));
    bool failed = false;
    for (int i = 1; i < 8 && !failed; ++i) failed = !reader.readRows(band.data(), 8);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(reader.error().empty());
    EXPECT_FALSE(reader.readRows(band.data(), 1));
}

}  // namespace
}  // namespace engine
