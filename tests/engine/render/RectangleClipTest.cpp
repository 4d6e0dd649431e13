#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

// An upright rectangle clips with a scissor box; the alpha-tested stencil of the same rectangle
// always goes through the stencil buffer. Both must show exactly the same pixels.
class RectangleClipTest : public test::HeadlessRender {
protected:
    struct Box {
        float x, y, w, h, rotation;
    };

    // Content that shows every pixel it covers: a gradient over the whole frame.
    static Node* content() {
        Texture2D* t = makeTexture(kWidth, kHeight, [](int x, int y) -> Color4B {
            return {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 90, 255};
        });
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        return s;
    }

    // Clipping nodes nested in the order given, the innermost holding the content.
    static Node* clipped(const std::vector<Box>& boxes, const std::vector<bool>& forceStencil) {
        Node* root = Node::create();
        Node* parent = root;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            LayerColor* shape = LayerColor::create({255, 255, 255, 255}, b.w, b.h);
            shape->setPosition(b.x, b.y);
            shape->setRotation(b.rotation);
            ClippingNode* clip = ClippingNode::create(shape);
            if (forceStencil[i]) clip->setAlphaThreshold(0.5f);
            parent->addChild(clip);
            parent = clip;
        }
        parent->addChild(content());
        return root;
    }

    std::vector<uint8_t> frameOf(Node* n, uint32_t& drawCalls) {
        renderNode(n);
        drawCalls = renderer().getDrawCalls();
        std::vector<uint8_t> px;
        renderer().readPixels(0, 0, kWidth, kHeight, px);
        return px;
    }
};

TEST_F(RectangleClipTest, ScissorBoxesShowWhatTheStencilShows) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<bool> scissor;  // which levels may take the scissor box
        int callsSaved;             // stencil drawings left out
    };
    const Case cases[] = {
        {"whole pixels", {{8, 8, 40, 30, 0}}, {true}, 1},
        {"half pixels", {{7.5f, 10.25f, 33.5f, 20.75f, 0}}, {true}, 1},
        {"past the frame", {{-20.3f, 40.6f, 50, 60, 0}}, {true}, 1},
        {"nested boxes", {{4.4f, 4.4f, 50, 50, 0}, {20.6f, 0, 30, 40.5f, 0}}, {true, true}, 2},
        {"box round a stencil",
         {{4.4f, 4.4f, 50, 50, 0}, {20.6f, 0, 30, 40.5f, 0}},
         {true, false},
         1},
        {"stencil round a box",
         {{4.4f, 4.4f, 50, 50, 0}, {20.6f, 0, 30, 40.5f, 0}},
         {false, true},
         1},
        {"turned: no box", {{30, 10, 20, 30, 30}}, {true}, 0},
        // Its corners are off the axes by rounding: it keeps the stencil, to be exact.
        {"quarter turn", {{40, 10, 20, 30, 90}}, {true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> all(c.boxes.size(), true);
        std::vector<bool> force;
        for (bool s : c.scissor) force.push_back(!s);
        uint32_t stencilCalls = 0, boxCalls = 0;
        const std::vector<uint8_t> stencil = frameOf(clipped(c.boxes, all), stencilCalls);
        const std::vector<uint8_t> box = frameOf(clipped(c.boxes, force), boxCalls);
        ASSERT_EQ(stencil.size(), box.size());
        int different = 0, lit = 0;
        for (size_t i = 0; i < stencil.size(); i += 4) {
            bool same = true;
            for (size_t k = 0; k < 4; ++k) same = same && stencil[i + k] == box[i + k];
            different += same ? 0 : 1;
            lit += stencil[i + 2] == 90 ? 1 : 0;
        }
        EXPECT_EQ(different, 0);
        EXPECT_GT(lit, 50) << "nothing was shown";
        EXPECT_LT(lit, kWidth * kHeight) << "nothing was clipped";
        EXPECT_EQ(static_cast<int>(stencilCalls) - static_cast<int>(boxCalls), c.callsSaved);
        EXPECT_EQ(renderer().getStencilDepth(), 0);
    }
}

// Drawing after a box clip closes is not clipped any more.
TEST_F(RectangleClipTest, TheBoxEndsWithItsClip) {
    Node* root = clipped({{0, 0, 10, 10, 0}}, {false});
    LayerColor* after = LayerColor::create({200, 0, 0, 255}, kWidth, kHeight);
    root->addChild(after);
    renderNode(root);
    EXPECT_TRUE(test::colorNear(pixelAt(60, 60), {200, 0, 0, 255}, 0));
    EXPECT_TRUE(test::colorNear(pixelAt(2, 2), {200, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace engine
