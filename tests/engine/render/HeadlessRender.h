#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine::test {

// A small offscreen frame whose design units are its pixels. Tests that need GL skip with a
// clear message when EGL cannot make a context on this machine.
class HeadlessRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        _backend = EGLHeadlessBackend::create(kWidth, kHeight);
        if (!_backend) GTEST_SKIP() << "EGL cannot create an offscreen OpenGL ES 2 context here";
    }
    void TearDown() override { _backend.reset(); }

    Renderer& renderer() { return _backend->getRenderer(); }

    // One frame showing just this node (its transform from the frame's origin).
    void renderNode(Node* node) {
        renderer().beginFrame();
        node->visit(renderer(), AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer().endFrame();
    }

    // A texture of one colour, or of colorAt(x, y) from the top-left.
    template <typename F>
    static Texture2D* makeTexture(int w, int h, F colorAt) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = colorAt(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        Texture2D* t = Texture2D::createWithRGBA(w, h, rgba.data(), rgba.size());
        if (t) t->setAliasTexParameters();
        return t;
    }

    // The pixel at design point (x, y) (origin bottom-left) of the screen after the frame.
    Color4B pixelAt(int x, int y) {
        std::vector<uint8_t> px;
        if (!renderer().readPixels(x, y, 1, 1, px) || px.size() < 4) return {0, 0, 0, 0};
        return {px[0], px[1], px[2], px[3]};
    }

    std::unique_ptr<EGLHeadlessBackend> _backend;
};

// Close enough for linear filtering and 8-bit blending round-off.
inline ::testing::AssertionResult colorNear(const Color4B& got, const Color4B& want, int tol = 3) {
    auto diff = [](int a, int b) { return a > b ? a - b : b - a; };
    if (diff(got.r, want.r) <= tol && diff(got.g, want.g) <= tol && diff(got.b, want.b) <= tol &&
        diff(got.a, want.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
           << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
           << int(want.a) << ")";
}

}  // namespace engine::test
