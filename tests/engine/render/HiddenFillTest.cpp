/*
 * Measures how much the renderer fills when part of a scene cannot show: the centre of an outline
 * nine-slice, and quads wholly off the screen. Each test builds a small node tree, sends it
 * through drawOnce and compares the pixel and vertex counts kept by a NullRenderer. The counts are
 * of submitted geometry, so a quad partly off the screen still counts whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/NullRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

Texture2D* whiteTexture(int side) {
    const std::vector<uint8_t> white(static_cast<size_t>(side * side * 4), 255);
    return Texture2D::createWithRGBA(side, side, white.data(), white.size());
}

struct Drawn {
    double pixels;
    uint32_t vertices;
};

Drawn drawOnce(Node* root) {
    // A new renderer for each call, so one drawing's counts never add to the next. Design area and
    // screen are both 100 x 100, which makes one unit one pixel.
    NullRenderer r;
    r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 100.f, 100.f), {100.f, 100.f});
    r.beginFrame();
    root->visit(r, AffineTransform::IDENTITY, 0);
    r.endFrame();
    return {r.getPixelsFilled(), r.getVerticesDrawn()};
}

TEST(HiddenFill, AnOutlineNineSliceLeavesItsCentreUndrawn) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(whiteTexture(9), Rect(0.f, 0.f, 9.f, 9.f));
    ASSERT_NE(frame, nullptr);
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(frame, Rect(3.f, 3.f, 3.f, 3.f));
    ASSERT_NE(box, nullptr);
    box->setAnchorPoint({0.f, 0.f});
    box->setContentSize({60.f, 40.f});
    Node* root = Node::create();
    root->addChild(box);
    const Drawn full = drawOnce(root);
    EXPECT_DOUBLE_EQ(full.pixels, 60.0 * 40.0);
    box->setCentreDrawn(false);
    const Drawn outline = drawOnce(root);
    // The 3-unit borders keep their size, so the centre is 60 - 6 = 54 by 40 - 6 = 34, and 2400 -
    // 1836 = 564 pixels remain. The centre is one quad, hence four vertices fewer.
    EXPECT_DOUBLE_EQ(outline.pixels, 60.0 * 40.0 - 54.0 * 34.0);
    EXPECT_EQ(outline.vertices, full.vertices - 4u);
}

TEST(HiddenFill, QuadsWhollyOffTheScreenAreNotDrawn) {
    Texture2D* texture = whiteTexture(10);
    struct Case {
        Vec2 position;  // of a 10 x 10 sprite's lower-left corner on a 100 x 100 screen
        double pixels;
    };
    const Case cases[] = {
        {{20.f, 20.f}, 100.0},  // inside
        {{95.f, 20.f}, 100.0},  // across the right edge: drawn whole, the rasterizer clips
        {{-5.f, -5.f}, 100.0},  // across a corner
        {{101.f, 20.f}, 0.0},   // right of the screen
        {{20.f, -11.f}, 0.0},   // below
        {{20.f, 250.f}, 0.0},   // far above, as rows scrolled out of a list
        {{-30.f, 40.f}, 0.0},   // left
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint({0.f, 0.f});
        sprite->setPosition(c.position);
        Node* root = Node::create();
        root->addChild(sprite);
        const Drawn d = drawOnce(root);
        EXPECT_DOUBLE_EQ(d.pixels, c.pixels) << c.position.x << "," << c.position.y;
        // The vertex count shows that a hidden quad was left out, not merely counted as empty.
        EXPECT_EQ(d.vertices, c.pixels > 0.0 ? 4u : 0u) << c.position.x << "," << c.position.y;
    }
}

}  // namespace
}  // namespace engine
