/*
 * Checks what becomes of a texture's CPU pixels after upload, and whether the picture can be drawn
 * again when the GL context is replaced. The tests follow one path: make a texture or label, draw
 * it through the headless backend, read pixels back, and in three of them destroy and recreate
 * `_backend` and draw the same object once more. Pictures from files and label text give up their
 * CPU copy, measured through `getPixels` and the running total `Texture2D::cpuPixelBytes`, while a
 * picture made from bytes in memory keeps it.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::colorNear;

class TextureReloadTest : public test::HeadlessRender {
protected:
    // The cache is emptied before the base class tears down, so its textures are let go while the
    // fixture is still set up.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        HeadlessRender::TearDown();
    }
    // A sprite filling the frame with the picture: red above, blue below.
    Sprite* showPicture(Texture2D* texture) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        // The picture is 8 pixels wide, so a scale of kWidth / 8 stretches it over the whole width
        // from the corner at (0, 0).
        s->setScale(static_cast<float>(kWidth) / 8.f);
        renderNode(s);
        return s;
    }
    // Rows are read from the bottom up: y = 48 lies in the upper half, where rows 0 to 3 of the
    // PNG (red) land, and y = 16 in the lower half (blue).
    void expectPicture() {
        EXPECT_TRUE(colorNear(pixelAt(32, 48), {255, 0, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(32, 16), {0, 0, 255, 255}));
    }
    test::TempAssets assets;
};

TEST_F(TextureReloadTest, PicturesFromFilesLeaveTheCpuOnceUploadedAndComeBackInANewContext) {
    ASSERT_TRUE(assets.writePng("image/halves.png", 8, 8, [](int, int y) {
        return y < 4 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    }));
    Texture2D* texture = TextureCache::getInstance().addImage("image/halves.png");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    EXPECT_EQ(texture->getPixels().size(), 8u * 8u * 4u);
    // Read while the CPU copy still exists, so the upload has to lower the total by exactly 8 * 8
    // * 4 = 256 bytes.
    const size_t before = Texture2D::cpuPixelBytes();

    showPicture(texture);
    expectPicture();
    EXPECT_TRUE(texture->getPixels().empty()) << "the CPU copy outlived the upload";
    EXPECT_EQ(Texture2D::cpuPixelBytes(), before - 8u * 8u * 4u);

    // A lost context: the next one has none of the old textures and reads the file again.
    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    showPicture(texture);
    expectPicture();
    EXPECT_TRUE(texture->getPixels().empty());
    texture->release();
}

// Labels kept a CPU copy of every text they had drawn, beside the GPU's.
TEST_F(TextureReloadTest, LabelsLetTheirPixelsGoOnceUploadedAndDrawTheSameTextInANewContext) {
    Label* label = Label::createWithSystemFont("Hamburg 42", "Helvetica", 20.f);
    ASSERT_NE(label, nullptr);
    label->retain();
    label->setAnchorPoint({0, 0});
    label->setPosition(2.f, 20.f);
    const auto frame = [&] {
        renderNode(label);
        std::vector<uint8_t> px;
        EXPECT_TRUE(renderer().readPixels(0, 0, kWidth, kHeight, px));
        return px;
    };
    // The baseline is read before the first draw; the total can match it afterwards only if no
    // pixels made for drawing are still counted.
    const size_t before = Texture2D::cpuPixelBytes();
    const std::vector<uint8_t> first = frame();
    EXPECT_EQ(Texture2D::cpuPixelBytes(), before) << "the label's pixels outlived the upload";
    int inked = 0;
    // Looks at the red byte of each RGBA pixel. Without a minimum of inked pixels, two blank
    // frames would pass the comparison below.
    for (size_t i = 0; i < first.size(); i += 4) inked += first[i] > 128 ? 1 : 0;
    EXPECT_GT(inked, 40);

    // The old backend is destroyed before the new one is made; assigning alone would create the
    // second context while the first still lives.
    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(Texture2D::cpuPixelBytes(), before);

    // New text replaces the old in the same texture and comes back as such.
    label->setString("Kiel 7");
    const std::vector<uint8_t> changed = frame();
    // The new text must look different, or a label that came back with its old text would go
    // unnoticed in the last comparison.
    EXPECT_NE(changed, first);
    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    EXPECT_EQ(frame(), changed);
    label->release();
}

TEST_F(TextureReloadTest, PicturesMadeInMemoryKeepTheirPixels) {
    const uint8_t green[4] = {0, 255, 0, 255};
    Texture2D* texture = Texture2D::createWithRGBA(1, 1, green, 4);
    ASSERT_NE(texture, nullptr);
    Sprite* s = Sprite::createWithTexture(texture);
    s->setAnchorPoint({0, 0});
    s->setScale(64.f);
    renderNode(s);
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {0, 255, 0, 255}));
    // These pixels have no file to be read from again, so the 1 x 1 picture's 4 bytes must survive
    // the upload.
    EXPECT_EQ(texture->getPixels().size(), 4u);
}

TEST_F(TextureReloadTest, AFileGoneWhenTheContextIsLostIsReportedNotCrashedOn) {
    ASSERT_TRUE(assets.writePng("image/gone.png", 8, 8, [](int, int) {
        return Color4B{255, 0, 0, 255};
    }));
    Texture2D* texture = TextureCache::getInstance().addImage("image/gone.png");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    showPicture(texture);
    // Deleted after the first draw, so the load and first upload succeed and only the reading for
    // the new context finds no file.
    std::remove(assets.path("image/gone.png").c_str());
    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    // Capturing starts once the new context exists, so the line looked for must come from the draw
    // that follows.
    testsupport::LogCapture log;
    showPicture(texture);
    EXPECT_TRUE(log.contains("gone.png"));
    texture->release();
}

}  // namespace
}  // namespace engine
