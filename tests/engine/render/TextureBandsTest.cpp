#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/io/Image.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureBands.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/io/PngBuilder.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// 45 rows: no band height of the cases below divides it.
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 45;

// Opaque pixels no two rows share, so that a band in the wrong place or a row missing shows.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgba;
    uint32_t state = 99;
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
        state = state * 1103515245u + 12345u;
        rgba.insert(rgba.end(),
                    {static_cast<uint8_t>(state >> 16), static_cast<uint8_t>(state >> 8),
                     static_cast<uint8_t>(i / kPictureWidth * 5), 255});
    }
    return rgba;
}

std::vector<uint8_t> pngOf(const std::vector<uint8_t>& rgba) {
    Image image;
    EXPECT_TRUE(image.initWithRgba(kPictureWidth, kPictureHeight, rgba));
    return image.encodePng();
}

class TextureBandsTest : public test::HeadlessRender {
protected:
    void TearDown() override {
        setCurrentRenderer(nullptr);
        TextureCache::getInstance().removeAllTextures();
        HeadlessRender::TearDown();
    }
    // The whole frame after drawing the texture at its own size from the top-left corner
    // (null: nothing), rows bottom-up.
    std::vector<uint8_t> frameWith(Texture2D* texture) {
        Node* root = Node::create();
        if (texture) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setAnchorPoint({0, 1});
            s->setPosition(0, static_cast<float>(kHeight));
            root->addChild(s);
        }
        renderNode(root);
        std::vector<uint8_t> px;
        EXPECT_TRUE(renderer().readPixels(0, 0, kWidth, kHeight, px));
        return px;
    }
    // Whether the frame shows the picture's rows (those on the screen), top row highest, pixel
    // for pixel.
    static ::testing::AssertionResult showsPicture(const std::vector<uint8_t>& frame,
                                                   const std::vector<uint8_t>& rgba) {
        for (int row = 0; row < std::min(kPictureHeight, kHeight); ++row) {
            const uint8_t* want = rgba.data() + row * kPictureWidth * 4;
            const uint8_t* got = frame.data() + (kHeight - 1 - row) * kWidth * 4;
            if (!std::equal(want, want + kPictureWidth * 4, got))
                return ::testing::AssertionFailure() << "row " << row << " differs";
        }
        return ::testing::AssertionSuccess();
    }
    test::TempAssets assets;
};

TEST_F(TextureBandsTest, APictureUploadedInBandsReadsBackAsTheWholeUploadDoes) {
    const std::vector<uint8_t> rgba = picture();
    Texture2D* whole =
        Texture2D::createWithRGBA(kPictureWidth, kPictureHeight, rgba.data(), rgba.size());
    ASSERT_NE(whole, nullptr);
    whole->setAliasTexParameters();
    const std::vector<uint8_t> wholeFrame = frameWith(whole);
    ASSERT_TRUE(showsPicture(wholeFrame, rgba));

    struct Case {
        int bandRows, bandsAhead;
        bool worker;
    };
    // More bands than buffers, decoded ahead or as taken; one band for all; a row at a time.
    for (const Case c :
         {Case{8, 2, true}, Case{8, 2, false}, Case{64, 1, true}, Case{1, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.bandRows << " rows a band, " << c.bandsAhead
                                        << " ahead" << (c.worker ? "" : ", no worker"));
        const size_t cpuBefore = Texture2D::cpuPixelBytes();
        Texture2D* banded = Texture2D::createWithBands(
            TextureBands::open(pngOf(rgba), "bands.png", c.worker, c.bandRows, c.bandsAhead));
        ASSERT_NE(banded, nullptr);
        banded->setAliasTexParameters();
        EXPECT_EQ(banded->getPixelsHigh(), kPictureHeight);
        EXPECT_TRUE(banded->isArrivingInBands());
        renderer().serviceUploads();  // what has arrived goes up; the draw takes the rest
        EXPECT_EQ(frameWith(banded), wholeFrame);
        EXPECT_FALSE(banded->isArrivingInBands());
        EXPECT_TRUE(banded->getPixels().empty());
        EXPECT_EQ(Texture2D::cpuPixelBytes(), cpuBefore);
    }
}

// A file cut short is refused when it is asked for, wherever it is decoded: the screens then
// go without it exactly as without a missing picture.
TEST_F(TextureBandsTest, APictureCutShortIsRefusedAsAMissingOneIs) {
    std::vector<uint8_t> png = pngOf(picture());
    png.resize(png.size() * 2 / 3);
    assets.writeText("image/cut.png", std::string(png.begin(), png.end()));
    TextureCache& cache = TextureCache::getInstance();
    for (const bool gl : {true, false}) {
        for (const bool early : {true, false}) {
            SCOPED_TRACE(testing::Message() << (gl ? "GL" : "no GL") << ", "
                                            << (early ? "decoded early" : "asked for"));
            setCurrentRenderer(gl ? &renderer() : nullptr);
            cache.removeAllTextures();
            testsupport::LogCapture log;
            if (early) cache.decodeInBackground("image/cut.png", TextureCache::Arrival::InBands);
            EXPECT_EQ(cache.addImage("image/cut.png"), nullptr);
            EXPECT_TRUE(log.contains("cannot load image/cut.png"));
        }
    }
}

// Image data that breaks off inside a file whose chunks are whole is only found out while its
// rows go up: no crash, one clear error, and nothing of it on the screen.
TEST_F(TextureBandsTest, ImageDataFoundBadPartWayIsReportedAndNothingOfItDrawn) {
    // Taller than the screen and all noise: the bands on the screen are whole before the break.
    std::vector<uint8_t> scanlines;
    uint32_t state = 7;
    for (int y = 0; y < 400; ++y) {
        scanlines.push_back(0);
        for (int i = 0; i < 64 * 4; ++i) {
            state = state * 1103515245u + 12345u;
            scanlines.push_back(static_cast<uint8_t>(state >> 16));
        }
    }
    const std::vector<uint8_t> png =
        testsupport::PngBuilder(64, 400, 8, 6).imageDataBrokenOff(scanlines, 60).finish();
    {
        std::unique_ptr<TextureBands> bands = TextureBands::open(png, "broken.png", false);
        ASSERT_NE(bands, nullptr);
        TextureBands::Band band;
        ASSERT_TRUE(bands->take(band, true)) << "the break is not part-way";
    }
    assets.writeText("image/broken.png", std::string(png.begin(), png.end()));
    const std::vector<uint8_t> nothing = frameWith(nullptr);

    setCurrentRenderer(&renderer());
    TextureCache& cache = TextureCache::getInstance();
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "decoded early" : "asked for");
        cache.removeAllTextures();
        if (early) cache.decodeInBackground("image/broken.png", TextureCache::Arrival::InBands);
        Texture2D* broken = cache.addImage("image/broken.png");
        ASSERT_NE(broken, nullptr);
        testsupport::LogCapture log;
        EXPECT_EQ(frameWith(broken), nothing);
        EXPECT_TRUE(log.contains("image/broken.png broke off part-way"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(broken->isArrivingInBands());
        EXPECT_EQ(frameWith(broken), nothing) << "drawn again";
    }
}

TEST_F(TextureBandsTest, WithoutAGLRendererThePictureIsGatheredOnTheCpu) {
    const std::vector<uint8_t> rgba = picture();
    Image source;
    ASSERT_TRUE(source.initWithRgba(kPictureWidth, kPictureHeight, rgba));
    ASSERT_TRUE(source.saveToFile(assets.path("kept.png")));
    TextureCache& cache = TextureCache::getInstance();
    cache.decodeInBackground("kept.png", TextureCache::Arrival::InBands);
    Texture2D* kept = cache.addImage("kept.png");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->isArrivingInBands());
    EXPECT_EQ(kept->getPixels(), rgba);
}

// Any picture read from a file where a GL renderer draws: its rows go up as they are decoded.
TEST_F(TextureBandsTest, WithAGLRendererAPictureFromAFileIsNeverWholeOnTheCpu) {
    const std::vector<uint8_t> rgba = picture();
    Image source;
    ASSERT_TRUE(source.initWithRgba(kPictureWidth, kPictureHeight, rgba));
    ASSERT_TRUE(source.saveToFile(assets.path("asked.png")));
    setCurrentRenderer(&renderer());
    const size_t cpuBefore = Texture2D::cpuPixelBytes();
    Texture2D* asked = TextureCache::getInstance().addImage("asked.png");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getPixelsWide(), kPictureWidth);
    EXPECT_TRUE(asked->isArrivingInBands());
    EXPECT_EQ(Texture2D::cpuPixelBytes(), cpuBefore);
    // Frames go by without it being drawn: nothing of it is decoded yet.
    renderer().serviceUploads();
    renderer().serviceUploads();
    EXPECT_TRUE(asked->isArrivingInBands());
    asked->setAliasTexParameters();
    EXPECT_TRUE(showsPicture(frameWith(asked), rgba));
    EXPECT_FALSE(asked->isArrivingInBands());
    EXPECT_EQ(Texture2D::cpuPixelBytes(), cpuBefore);
}

// The context went after the first bands had gone up: the rest would land in a texture that
// no longer exists, so the file is read again, in bands as well.
TEST_F(TextureBandsTest, AContextLostWhileBandsArriveReadsTheFileAgain) {
    // Far taller than the screen, eight rows a band and one band ahead: most of the picture is
    // still to come when the context goes.
    constexpr int kRows = 1200;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kPictureWidth * kRows; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i / kPictureWidth),
                                 static_cast<uint8_t>(i / kPictureWidth / 256), 255});
    Image source;
    ASSERT_TRUE(source.initWithRgba(kPictureWidth, kRows, rgba));
    ASSERT_TRUE(source.saveToFile(assets.path("lost.png")));
    Texture2D* lost =
        Texture2D::createWithBands(TextureBands::open(source.encodePng(), "lost.png", true, 8, 1));
    ASSERT_NE(lost, nullptr);
    lost->setSourceFile(assets.path("lost.png"));
    lost->setAliasTexParameters();
    renderer().serviceUploads();  // the storage is made, in the context about to go
    ASSERT_TRUE(lost->isArrivingInBands());

    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    EXPECT_TRUE(showsPicture(frameWith(lost), rgba));
    EXPECT_FALSE(lost->isArrivingInBands());
    EXPECT_TRUE(lost->getPixels().empty());
}

}  // namespace
}  // namespace engine
