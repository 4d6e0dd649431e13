// Regression: at 1080x1920 the rightmost pixel column stayed black on every screen, because a
// letterboxed viewport 1079.99 pixels wide was cut to 1079 on its way to GL.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/input/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace {

// For each frame size a white layer as large as the design area is drawn, then the outermost row
// or column of pixels on all four sides is read back and must be white.
TEST(ViewportPixels, TheDesignAreaReachesEveryEdgeOfTheFrame) {
    // The game's design area: 640 wide, as tall as the screen's shape makes it.
    const struct {
        int width;
        int height;
    } sizes[] = {{1080, 1920}, {1079, 1913}, {721, 1283}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        auto backend = EGLHeadlessBackend::create(size.width, size.height);
        // The skip returns from the whole test, not just from this size.
        if (!backend) GTEST_SKIP() << "EGL cannot create an offscreen OpenGL ES 2 context here";
        const Size frame(static_cast<float>(size.width), static_cast<float>(size.height));
        View* view = View::create("v", frame);
        ASSERT_NE(view, nullptr);
        // The design takes the frame's own shape, so SHOW_ALL should leave no bars: 1080 x 1920
        // gives 640 x 1137.78. Such fractional heights bring in the float rounding under test.
        const Size design(640.f, 640.f * frame.height / frame.width);
        view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
        Renderer& r = backend->getRenderer();
        r.setDesignResolution(design, view->getViewPortRect(), frame);
        LayerColor* layer = LayerColor::create({255, 255, 255, 255}, design.width, design.height);
        ASSERT_NE(layer, nullptr);
        // The layer has no parent to own it, so the test holds a reference while it is drawn.
        layer->retain();
        r.beginFrame();
        layer->visit(r, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        r.endFrame();
        layer->release();
        std::vector<uint8_t> right;
        std::vector<uint8_t> top;
        // One-pixel strips: the last column is x = width - 1 over the full height, and the top row
        // is y = height - 1, as y counts from the bottom.
        ASSERT_TRUE(r.readPixels(size.width - 1, 0, 1, size.height, right));
        ASSERT_TRUE(r.readPixels(0, size.height - 1, size.width, 1, top));
        std::vector<uint8_t> left;
        std::vector<uint8_t> bottom;
        ASSERT_TRUE(r.readPixels(0, 0, 1, size.height, left));
        ASSERT_TRUE(r.readPixels(0, 0, size.width, 1, bottom));
        for (const auto* edge : {&right, &top, &left, &bottom}) {
            int dark = 0;
            for (size_t i = 0; i + 3 < edge->size(); i += 4) {
                // The layer is white, so the red byte alone tells whether a pixel was painted; 250
                // instead of 255 leaves room for rounding.
                if ((*edge)[i] < 250) ++dark;
            }
            EXPECT_EQ(dark, 0) << "pixels of an edge left unpainted";
        }
    }
}

}  // namespace
}  // namespace engine
