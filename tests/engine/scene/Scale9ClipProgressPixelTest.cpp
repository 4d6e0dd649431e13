/*
 * Draws nodes into a headless frame and reads single pixels back to check nine-part stretching,
 * stencil clipping and progress shapes. Textures come from per-pixel lambdas whose y runs down
 * from the top, while pixelAt counts y up from the bottom, so the top row of a node of height h is
 * h - 1. A node's state has to be set before renderNode, because the probes see the frame drawn
 * last. The closing test draws nothing and looks at the progress polygon itself.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

using test::colorNear;

const Color4B kRed{255, 0, 0, 255};
const Color4B kYellow{255, 255, 0, 255};
const Color4B kGrey{128, 128, 128, 255};
const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};

class NodePixelTest : public test::HeadlessRender {};

TEST_F(NodePixelTest, Scale9CornersKeepTheirPixelsAtTwoSizes) {
    // 12x12 with 4-pixel corners: each corner's outer two columns red, inner two yellow.
    Texture2D* tex = makeTexture(12, 12, [](int x, int y) {
        const bool cornerX = x < 4 || x >= 8;
        const bool cornerY = y < 4 || y >= 8;
        if (!(cornerX && cornerY)) return kGrey;
        return (x < 2 || x >= 10) ? kRed : kYellow;
    });
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(tex, Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint({0, 0});
    for (const Size size : {Size(40, 40), Size(60, 24)}) {
        // One sprite is resized and drawn again, so geometry worked out for 40x40 must not survive
        // into the 60x24 pass.
        s->setContentSize(size);
        renderNode(s);
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Top-left corner, exactly as in the picture.
        EXPECT_TRUE(colorNear(pixelAt(1, h - 1), kRed));
        // Source column 2 has to land on screen column 2. Plain stretching to width 40 would
        // sample 2.5 * 12 / 40 = 0.75, source column 0, and show red.
        EXPECT_TRUE(colorNear(pixelAt(2, h - 1), kYellow));
        EXPECT_TRUE(colorNear(pixelAt(3, h - 4), kYellow));
        EXPECT_TRUE(colorNear(pixelAt(4, h - 1), kGrey));
        // Bottom-right corner.
        EXPECT_TRUE(colorNear(pixelAt(w - 2, 0), kRed));
        // At width 40 this is x 37, source column 9, in the inner half of the right corner. The
        // next probe, x 35, is the last column of the stretched middle.
        EXPECT_TRUE(colorNear(pixelAt(w - 3, 3), kYellow));
        EXPECT_TRUE(colorNear(pixelAt(w - 5, 0), kGrey));
        // The stretched middle and nothing outside.
        EXPECT_TRUE(colorNear(pixelAt(w / 2, h / 2), kGrey));
        if (w < 64) {
            EXPECT_TRUE(colorNear(pixelAt(w + 1, 1), kBlack));
        }
    }
}

TEST_F(NodePixelTest, ClippingByAlphaThresholdAndInverted) {
    // Stencil: opaque left half, transparent right half.
    Texture2D* mask = makeTexture(2, 1, [](int x, int) {
        return x == 0 ? Color4B{255, 255, 255, 255} : Color4B{255, 255, 255, 0};
    });
    struct Case {
        float threshold;
        bool inverted;
        Color4B left, right;
    };
    const Case cases[] = {
        {0.5f, false, kRed, kBlack},
        {0.5f, true, kBlack, kRed},
        {1.0f, false, kRed, kRed},  // whole quads count
    };
    for (const Case& c : cases) {
        Sprite* stencil = Sprite::createWithTexture(mask);
        stencil->setTexture(mask);
        stencil->setAnchorPoint({0, 0});
        // The 2x1 mask becomes 64x64 pixels with its opaque texel over x 0 to 31. The child fills
        // the same square, so a black pixel inside it can only come from clipping.
        stencil->setScale(32.f, 64.f);
        ClippingNode* clip = ClippingNode::create(stencil);
        ASSERT_NE(clip, nullptr);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(LayerColor::create(kRed, 64, 64));
        renderNode(clip);
        SCOPED_TRACE(testing::Message()
                     << "threshold " << c.threshold << " inverted " << c.inverted);
        EXPECT_TRUE(colorNear(pixelAt(10, 32), c.left));
        EXPECT_TRUE(colorNear(pixelAt(54, 32), c.right));
        // The stencil level must be back at zero after the frame; a level left behind would clip
        // whatever is drawn next.
        EXPECT_EQ(renderer().getStencilDepth(), 0);
    }
}

TEST_F(NodePixelTest, RadialProgressSweepsClockwiseFromTwelve) {
    Texture2D* tex = makeTexture(1, 1, [](int, int) { return kWhite; });
    ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(tex));
    ASSERT_NE(p, nullptr);
    p->setAnchorPoint({0, 0});
    p->setScale(64.f);
    struct Case {
        float percent;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    const Case cases[] = {{25, true, false, false, false}, {75, true, true, true, false}};
    for (const Case& c : cases) {
        p->setPercentage(c.percent);
        renderNode(p);
        SCOPED_TRACE(testing::Message() << c.percent << "%");
        // The sprite is plain white on black, so one channel tells drawn from undrawn, and 128
        // leaves room for blending at an edge.
        auto lit = [&](int x, int y) { return pixelAt(x, y).r > 128; };
        // The square's centre is (32, 32), so this probe sits at (+12, +20), about 31 degrees
        // clockwise from twelve. The others lie near 135, 225 and 329 degrees, which puts the
        // first inside a 25% sweep and the first three inside 75%.
        EXPECT_EQ(lit(44, 52), c.topRight);
        EXPECT_EQ(lit(52, 12), c.bottomRight);
        EXPECT_EQ(lit(12, 12), c.bottomLeft);
        EXPECT_EQ(lit(20, 52), c.topLeft);
    }
    // A bar from the left edge, half way.
    p->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the bar to the left edge and a change rate of {1, 0} lets only its width
    // grow. At 50% the edge is at x 32, between the probes at 20 and 44.
    p->setMidpoint({0, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setPercentage(50);
    renderNode(p);
    EXPECT_GT(pixelAt(20, 10).r, 128);
    EXPECT_LT(pixelAt(44, 10).r, 128);
}

TEST(ProgressTimerShape, PercentageIsClampedAndEmptyDrawsNothing) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create());
    ASSERT_NE(p, nullptr);
    p->setPercentage(150);
    EXPECT_FLOAT_EQ(p->getPercentage(), 100.f);
    p->setPercentage(-3);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0.f);
    // Zero percent gives no points at all, not a polygon of zero area.
    EXPECT_TRUE(p->shapePoints().empty());
    p->setPercentage(100);
    // Centre, top, the four corners and back to the top.
    EXPECT_EQ(p->shapePoints().size(), 7u);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
