/*
 * Checks the colours sprites leave on the screen, by drawing them with the headless renderer and
 * reading single pixels back. Small made-up textures are scaled up so that a sample lies well
 * inside one flat area, away from the edges. The tests cover tint and opacity, flipping and
 * rotated atlas frames, and additive blending. The last test draws nothing and needs no renderer:
 * it checks what the factories return for bad input.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::colorNear;

class SpritePixelTest : public test::HeadlessRender {};

TEST_F(SpritePixelTest, TintedSpriteMultipliesItsTextureByColourAndOpacity) {
    Texture2D* tex = makeTexture(4, 4, [](int, int) { return Color4B{200, 100, 255, 255}; });
    Sprite* s = Sprite::createWithTexture(tex);
    ASSERT_NE(s, nullptr);
    s->setScale(8.f);
    s->setPosition(32, 32);
    s->setColor({255, 128, 0});
    s->setOpacity(255);
    renderNode(s);
    // Each channel is texture * colour / 255: red 200 * 255 / 255 = 200, green 100 * 128 / 255 =
    // 50, blue 255 * 0 = 0.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {200, 50, 0, 255}));
    // Half opacity over the black clear colour.
    s->setOpacity(128);
    renderNode(s);
    // 128 / 255 is about one half, and black adds nothing: 200 becomes 100 and 50 becomes 25.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {100, 25, 0, 255}));
}

TEST_F(SpritePixelTest, FlipAndRotatedFrameShowThePictureTheRightWayRound) {
    // A 2x2 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
    auto quadrant = [](int x, int y) {
        if (y == 0) return x == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x == 0 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255};
    };
    Texture2D* upright = makeTexture(2, 2, quadrant);
    // The same picture stored turned clockwise: stored(sx, sy) = picture(sy, 1 - sx).
    Texture2D* turned = makeTexture(2, 2, [&](int sx, int sy) { return quadrant(sy, 1 - sx); });
    Sprite* a = Sprite::createWithTexture(upright);
    // The stored rows are blue, red above white, green: for example stored(1, 0) = picture(0, 0),
    // which is red. The `true` marks the frame as rotated, so the sprite has to turn it back and
    // look the same as `a`.
    Sprite* b = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(turned, Rect(0, 0, 2, 2), true, Vec2::ZERO, Size(2, 2)));
    ASSERT_TRUE(a && b);
    for (Sprite* s : {a, b}) {
        s->setAnchorPoint({0, 0});
        // Each of the 2 x 2 pixels becomes a 32 x 32 block, so the samples at 16 and 48 hit block
        // centres. y counts upward, which puts the picture's top row at 48.
        s->setScale(32.f);
        renderNode(s);
        EXPECT_TRUE(colorNear(pixelAt(16, 48), {255, 0, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(48, 48), {0, 255, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(16, 16), {0, 0, 255, 255}));
    }
    a->setFlippedX(true);
    renderNode(a);
    EXPECT_TRUE(colorNear(pixelAt(16, 48), {0, 255, 0, 255}));
    // The first flip is undone so that the second is seen alone: the top left then shows blue from
    // below, not white from the opposite corner.
    a->setFlippedX(false);
    a->setFlippedY(true);
    renderNode(a);
    EXPECT_TRUE(colorNear(pixelAt(16, 48), {0, 0, 255, 255}));
}

TEST_F(SpritePixelTest, AdditiveSpriteBrightensWhatIsBelow) {
    LayerColor* bg = LayerColor::create({60, 60, 60, 255}, 64, 64);
    Texture2D* tex = makeTexture(1, 1, [](int, int) { return Color4B{100, 50, 200, 255}; });
    Sprite* glow = Sprite::createWithTexture(tex);
    ASSERT_TRUE(bg && glow);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    glow->setAnchorPoint({0, 0});
    // The glow covers only the lower left 32 x 32 pixels, so (50, 50) still shows the bare
    // background.
    glow->setScale(32.f);
    bg->addChild(glow);
    renderNode(bg);
    // The sums are 60 + 100 = 160 and 60 + 50 = 110; 60 + 200 = 260 is cut off at 255.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {160, 110, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(50, 50), {60, 60, 60, 255}));
}

TEST(SpriteBadInput, MissingFilesAndFramesGiveNullAndALogLine) {
    testsupport::LogCapture log;
    EXPECT_EQ(Sprite::create("image/no_such_picture.png"), nullptr);
    EXPECT_TRUE(log.contains("no_such_picture.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
    EXPECT_TRUE(log.contains("no_such_frame"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
