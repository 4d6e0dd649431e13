/*
 * Draws nodes into render textures on a headless renderer, shows the textures, and reads pixels
 * back to check orientation, resolution and saving. The fixture hands its renderer to the
 * Director, which is where a RenderTexture gets it. Drawing into a texture goes between
 * `beginWithClear` and `end`. The last test uses no fixture and covers the case of no renderer at
 * all.
 */
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/io/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

using test::colorNear;

class RenderTexturePixelTest : public test::HeadlessRender {
protected:
    void SetUp() override {
        HeadlessRender::SetUp();
        // A skip in the base `SetUp` only returns from that function, so without this check the
        // code would go on to use a renderer that may not exist.
        if (IsSkipped()) return;
        Director::getInstance()->setRenderer(&renderer());
    }
    void TearDown() override {
        // Cleared before the base class tears down, so the Director does not keep a pointer to a
        // renderer that is gone.
        Director::getInstance()->setRenderer(nullptr);
        HeadlessRender::TearDown();
    }
};

TEST_F(RenderTexturePixelTest, DrawnNodesShowUprightThroughItsSpriteAndSaveToFile) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    // Top half green, bottom half red, drawn into the texture.
    Node* art = Node::create();
    LayerColor* bottom = LayerColor::create({255, 0, 0, 255}, 16, 8);
    LayerColor* top = LayerColor::create({0, 255, 0, 255}, 16, 8);
    top->setPosition(0, 8);
    art->addChild(bottom);
    art->addChild(top);
    rt->beginWithClear(0, 0, 0, 1);
    rt->render(art);
    rt->end();

    // With the anchor in the corner, scale 4 spreads the 16 units over 64 pixels from (0, 0).
    rt->setAnchorPoint({0, 0});
    rt->setScale(4.f);
    renderNode(rt);
    // Pixel rows count from the bottom: y 56 is 14 units up, in the green half, and y 8 is 2 units
    // up, in the red one.
    EXPECT_TRUE(colorNear(pixelAt(32, 56), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(32, 8), {255, 0, 0, 255}));

    test::TempAssets dir;
    ASSERT_TRUE(rt->saveToFile(dir.path("rt.png")));
    Image img;
    ASSERT_TRUE(img.initWithFile(dir.path("rt.png")));
    // Colours are packed with red in the highest byte and alpha in the lowest, so this is opaque
    // green.
    EXPECT_EQ(img.getPixel(4, 2), 0x00FF00FFu);  // top row first
    EXPECT_EQ(img.getPixel(4, 13), 0xFF0000FFu);
}

// Four colours by quadrant in a picture whose rows go top to bottom, as every loaded picture.
TEST_F(RenderTexturePixelTest, PicturesKeepTheirQuadrantsThroughOneAndTwoRenderTextures) {
    Texture2D* quadrants = makeTexture(16, 16, [](int x, int y) -> Color4B {
        if (y < 8) return x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x < 8 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 0, 255};
    });
    ASSERT_NE(quadrants, nullptr);
    Sprite* picture = Sprite::createWithTexture(quadrants);
    picture->setAnchorPoint({0, 0});
    RenderTexture* first = RenderTexture::create(16, 16);
    ASSERT_NE(first, nullptr);
    first->beginWithClear(0, 0, 0, 1);
    first->render(picture);
    first->end();
    // Drawn again from the first texture's own sprite into a second one.
    RenderTexture* second = RenderTexture::create(16, 16);
    ASSERT_NE(second, nullptr);
    second->beginWithClear(0, 0, 0, 1);
    // The corner anchor makes the first texture cover the second one exactly.
    first->setAnchorPoint({0, 0});
    second->render(first);
    second->end();

    // Both are checked because a flip made in every pass would cancel out in the second texture
    // and show only in the first.
    for (RenderTexture* shown : {first, second}) {
        shown->setAnchorPoint({0, 0});
        shown->setPosition(0, 0);
        shown->setScale(4.f);
        renderNode(shown);
        EXPECT_TRUE(colorNear(pixelAt(8, 56), {255, 0, 0, 255})) << "top left";
        EXPECT_TRUE(colorNear(pixelAt(56, 56), {0, 255, 0, 255})) << "top right";
        EXPECT_TRUE(colorNear(pixelAt(8, 8), {0, 0, 255, 255})) << "bottom left";
        EXPECT_TRUE(colorNear(pixelAt(56, 8), {255, 255, 0, 255})) << "bottom right";
    }
}

// A screen of 32 units shown on 64 pixels: a texture made for the screen keeps that detail.
TEST_F(RenderTexturePixelTest, ATextureForTheScreenHoldsItsPixelsNotItsUnits) {
    renderer().setDesignResolution({32, 32}, {0, 0, 64, 64}, {64, 64});
    RenderTexture* rt = RenderTexture::createForScreen(16, 16);
    ASSERT_NE(rt, nullptr);
    // 64 pixels over 32 units is two pixels a unit, so 16 units need 32 pixels, while the content
    // size stays in units.
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 32);
    EXPECT_EQ(rt->getContentSize().width, 16.f);
    // Red up to half a unit past the middle, upper half green.
    Node* art = Node::create();
    art->addChild(LayerColor::create({255, 0, 0, 255}, 8.5f, 8));
    LayerColor* top = LayerColor::create({0, 255, 0, 255}, 16, 8);
    top->setPosition(0, 8);
    art->addChild(top);
    rt->beginWithClear(0, 0, 0, 1);
    rt->render(art);
    rt->end();

    rt->setAnchorPoint({0, 0});
    renderNode(rt);
    // The red layer is 8.5 units, or 17 pixels, wide. Column 16 is its last, and column 18 already
    // shows the clear colour. At one pixel a unit this edge could not be placed.
    EXPECT_TRUE(colorNear(pixelAt(16, 4), {255, 0, 0, 255}, 8)) << "the half unit";
    EXPECT_TRUE(colorNear(pixelAt(18, 4), {0, 0, 0, 255}, 8));
    EXPECT_TRUE(colorNear(pixelAt(8, 24), {0, 255, 0, 255}, 8)) << "upright";
    EXPECT_TRUE(colorNear(pixelAt(40, 40), {0, 0, 0, 255})) << "16 units, not 32";
}

TEST(RenderTexture, WithoutARendererDoesNothingAndSavingFails) {
    Director::getInstance()->setRenderer(nullptr);
    RenderTexture* rt = RenderTexture::create(8, 8);
    // Creation succeeds without a renderer; only a size of zero is refused, as the last check
    // shows.
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    EXPECT_FALSE(rt->saveToFile("/tmp/never-written.png"));
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
}

}  // namespace
}  // namespace engine
