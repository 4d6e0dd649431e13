/*
 * Checks how quads are merged into draw calls. makeScene builds a tree with a known number of
 * state changes, and the tests visit it between beginFrame and endFrame before comparing the
 * renderer's counters. One test needs no GL, another plays the same tree through a null and a GL
 * renderer, and the last follows a capture request where there are no pixels.
 */
#include <gtest/gtest.h>

#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/backend/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

// Builds a tree whose drawing order has a known number of texture/blend/program changes.
struct BatchScene {
    Node* root = nullptr;
    uint32_t expectedDrawCalls = 0;
};

BatchScene makeScene() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    Texture2D* a = Texture2D::createWithRGBA(1, 1, white, 4);
    Texture2D* b = Texture2D::createWithRGBA(1, 1, white, 4);
    BatchScene s;
    s.root = Node::create();
    auto add = [&](Texture2D* t, BlendFunc blend, int z) {
        Sprite* sp = Sprite::createWithTexture(t);
        sp->setBlendFunc(blend);
        s.root->addChild(sp, z);
    };
    // Drawing order after the z sort: a a a | b | a(additive) a(additive) | a | layer.
    add(a, BlendFunc::ALPHA_NON_PREMULTIPLIED, 0);
    add(b, BlendFunc::ALPHA_NON_PREMULTIPLIED, 1);
    add(a, BlendFunc::ALPHA_NON_PREMULTIPLIED, 0);
    add(a, BlendFunc::ADDITIVE, 2);
    add(a, BlendFunc::ADDITIVE, 2);
    add(a, BlendFunc::ALPHA_NON_PREMULTIPLIED, 3);
    add(a, BlendFunc::ALPHA_NON_PREMULTIPLIED, -1);
    s.root->addChild(LayerColor::create({1, 2, 3, 255}, 4, 4), 4);
    // Unsorted, the nodes would form six runs (a, b, a, two additive, a a, layer), so a count of
    // five also shows that children were sorted by z.
    s.expectedDrawCalls = 5;
    return s;
}

TEST(Batching, OneDrawCallPerRunOfSharedTextureBlendAndProgram) {
    NullRenderer r;
    BatchScene s = makeScene();
    r.beginFrame();
    s.root->visit(r, AffineTransform::IDENTITY, 0);
    r.endFrame();
    EXPECT_EQ(r.getDrawCalls(), s.expectedDrawCalls);
    // Seven sprites and one layer make eight quads of four vertices: merging lowers the calls, not
    // the 32 vertices.
    EXPECT_EQ(r.getVerticesDrawn(), 8u * 4u);
}

TEST(Batching, NullAndGLRenderersCountTheSameDrawCalls) {
    auto backend = EGLHeadlessBackend::create(32, 32);
    if (!backend) GTEST_SKIP() << "EGL cannot create an offscreen OpenGL ES 2 context here";
    BatchScene s = makeScene();
    NullRenderer null;
    // The cast gives both entries the type Renderer*, which the braced list needs to deduce one
    // element type.
    for (Renderer* r : {static_cast<Renderer*>(&null), &backend->getRenderer()}) {
        r->beginFrame();
        s.root->visit(*r, AffineTransform::IDENTITY, 0);
        r->endFrame();
        EXPECT_EQ(r->getDrawCalls(), s.expectedDrawCalls);
    }
}

TEST(Batching, CapturesReportFailureWithoutPixels) {
    NullRenderer r;
    // ok starts as true so that a false afterwards must have come from the callback.
    bool called = false, ok = true;
    std::string path;
    r.requestCapture("/tmp/never.png", [&](bool success, const std::string& p) {
        called = true;
        ok = success;
        path = p;
    });
    r.beginFrame();
    EXPECT_FALSE(called) << "captures wait for the end of the frame";
    r.endFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_EQ(path, "/tmp/never.png");
}

}  // namespace
}  // namespace engine
