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
        if (IsSkipped()) return;
        Director::getInstance()->setRenderer(&renderer());
    }
    void TearDown() override {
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

    rt->setAnchorPoint({0, 0});
    rt->setScale(4.f);
    renderNode(rt);
    EXPECT_TRUE(colorNear(pixelAt(32, 56), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(32, 8), {255, 0, 0, 255}));

    test::TempAssets dir;
    ASSERT_TRUE(rt->saveToFile(dir.path("rt.png")));
    Image img;
    ASSERT_TRUE(img.initWithFile(dir.path("rt.png")));
    EXPECT_EQ(img.getPixel(4, 2), 0x00FF00FFu);  // top row first
    EXPECT_EQ(img.getPixel(4, 13), 0xFF0000FFu);
}

TEST(RenderTexture, WithoutARendererDoesNothingAndSavingFails) {
    Director::getInstance()->setRenderer(nullptr);
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    EXPECT_FALSE(rt->saveToFile("/tmp/never-written.png"));
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
}

}  // namespace
}  // namespace engine
