/*
 * Checks that a cached group repaints its children only when told to, by counting the pixels a
 * frame fills. The fixture builds a root, a `CachedNode` and three stacked sprites, and `frame`
 * draws the tree through a `NullRenderer`, so no GL context is needed. A frame that repaints costs
 * the layers plus one quad, and a frame served from the cache costs the quad alone.
 */
#include "engine/scene/CachedNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

class CachedNodeTest : public ::testing::Test {
protected:
    CachedNodeTest() {
        r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 100.f, 100.f), {100.f, 100.f});
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        Texture2D* texture = Texture2D::createWithRGBA(16, 16, white.data(), white.size());
        // Three layers of 16 x 16 on one another, as a block, its gloss and its price.
        root = Node::create();
        root->retain();
        group = CachedNode::create(Rect(0.f, 0.f, 16.f, 16.f));
        group->setPosition(30.f, 40.f);
        root->addChild(group);
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setAnchorPoint({0.f, 0.f});
            group->addChild(s);
            layers.push_back(s);
        }
    }
    // Only the root was retained by the fixture; the group and sprites belong to the tree and need
    // no release here.
    ~CachedNodeTest() override { root->release(); }
    // Draws the whole tree once and returns the pixels filled by that frame alone, not a running
    // sum.
    double frame() {
        r.beginFrame();
        root->visit(r, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        r.endFrame();
        return r.getPixelsFilled();
    }
    NullRenderer r;
    Node* root = nullptr;
    CachedNode* group = nullptr;
    std::vector<Sprite*> layers;
};

TEST_F(CachedNodeTest, ItsLayersArePaintedOnceUntilSaidToHaveChanged) {
    const double threeLayers = 3.0 * 16.0 * 16.0;
    const double quad = 18.0 * 18.0;  // a pixel of margin round
    // The first frame paints the layers into the cache and then draws it: 3 * 256 = 768 plus 18 *
    // 18 = 324, together 1092. Later frames cost 324.
    EXPECT_DOUBLE_EQ(frame(), threeLayers + quad);
    EXPECT_DOUBLE_EQ(frame(), quad);
    EXPECT_DOUBLE_EQ(frame(), quad);
    EXPECT_EQ(group->getPaintCount(), 1u);
    layers[1]->setColor({200, 0, 0});
    // A child's change is announced by hand; the colour is set first so that the repaint picks it
    // up.
    group->invalidate();
    EXPECT_DOUBLE_EQ(frame(), threeLayers + quad);
    EXPECT_EQ(group->getPaintCount(), 2u);
}

TEST_F(CachedNodeTest, TranslucentOrHiddenItDrawsAsAPlainNode) {
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(128);
    // 768 without the extra 324 shows that the layers were drawn directly, and the paint count of
    // 0 that no cache was made.
    EXPECT_DOUBLE_EQ(frame(), 3.0 * 16.0 * 16.0);
    EXPECT_EQ(group->getPaintCount(), 0u);
    group->setVisible(false);
    EXPECT_DOUBLE_EQ(frame(), 0.0);
}

}  // namespace
}  // namespace engine
