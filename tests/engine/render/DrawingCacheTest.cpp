/*
 * Tests a cache that paints a drawing into a texture and then shows that texture as one quad.
 * Layers supplies a translucent picture that reveals blending and placement errors. The pixel
 * tests compare a direct frame with a cached one on a GL renderer, while the counting tests use
 * NullRenderer to follow when the cache repaints, how many pixels it fills and when it declines. A
 * draw call has to sit between beginFrame and endFrame, because resting time and the repaint
 * allowance are counted in frames.
 */
#include "engine/render/DrawingCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/backend/NullRenderer.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

// Two overlapping translucent layers of a picture with soft edges: what only blends right
// when the cache keeps premultiplied colour and the drawing's fraction of a pixel.
struct Layers {
    Texture2D* texture = nullptr;

    Layers() {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Red runs from 40 to 215 across and alpha from 60 to 228 upwards in y, so no
                // value wraps in a byte and neighbouring texels differ in both directions.
                const auto v = static_cast<uint8_t>(40 + 25 * x);
                rgba.insert(rgba.end(), {v, static_cast<uint8_t>(255 - v), 200,
                                         static_cast<uint8_t>(60 + 24 * y)});
            }
        }
        texture = Texture2D::createWithRGBA(8, 8, rgba.data(), rgba.size());
        // The creator's reference goes away when the autorelease pool is cleared, so the struct
        // takes its own and gives it back in the destructor.
        texture->retain();
    }
    ~Layers() { texture->release(); }

    // The second quad must follow the first, as both are translucent and swapping them would
    // change the overlap. The transform comes from the caller, so the same code can paint onto the
    // screen or into the cache's texture.
    void paint(Renderer& r, const AffineTransform& t) const {
        const Quad quads[2] = {
            buildQuad(t, Rect(0.f, 0.f, 20.f, 14.f), kFullTexture, {255, 80, 80, 200}),
            buildQuad(t, Rect(6.f, 4.f, 16.f, 12.f), kFullTexture, {90, 90, 255, 150}),
        };
        for (const Quad& q : quads) r.drawQuads({texture}, &q, 1);
    }
    // Encloses both quads of paint: x reaches 6 + 16 = 22 and y reaches 4 + 12 = 16. Change it
    // together with them, as the cache sizes its texture from it.
    [[nodiscard]] static Rect bounds() { return Rect(0.f, 0.f, 22.f, 16.f); }
};

AffineTransform placed(float x, float y, float scale) {
    return AffineTransform{scale, 0.f, 0.f, scale, x, y};
}

class DrawingCachePixelTest : public test::HeadlessRender {
protected:
    // Draws one frame over an opaque, coloured background, so that wrong alpha shows up as a wrong
    // colour. The pixels are read while the frame is still open, after the drawing callback has
    // run.
    std::vector<uint8_t> frame(const std::function<void()>& draw) {
        renderer().setClearColor({0.3f, 0.4f, 0.2f, 1.f});
        renderer().beginFrame();
        draw();
        std::vector<uint8_t> px;
        renderer().readPixels(0, 0, kWidth, kHeight, px);
        renderer().endFrame();
        return px;
    }
    static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return most;
    }
    // Built with the fixture, before SetUp makes the context, and destroyed after TearDown drops
    // it. The texture therefore cannot count on a context at creation or release.
    Layers layers;
};

TEST_F(DrawingCachePixelTest, ADrawingAtRestLooksAsIfDrawnStraightOntoTheScreen) {
    struct Case {
        float x, y, scale;
    };
    // A whole-pixel place, a place with fractions, and fractions together with a scale that does
    // not map texels evenly.
    const Case cases[] = {{10.f, 12.f, 1.f}, {10.3f, 12.6f, 1.f}, {7.5f, 9.25f, 1.37f}};
    for (const Case& c : cases) {
        const AffineTransform t = placed(c.x, c.y, c.scale);
        const std::vector<uint8_t> direct = frame([&] { layers.paint(renderer(), t); });
        // A fresh cache for each case, so the paint count below starts from zero.
        DrawingCache cache;
        std::vector<uint8_t> cached;
        for (int i = 0; i < 2; ++i) {
            cached = frame([&] {
                EXPECT_TRUE(cache.draw(
                    renderer(), t, Layers::bounds(),
                    [&](Renderer& r, const AffineTransform& at) { layers.paint(r, at); }));
            });
            // The first frame paints and shows; the second only shows.
            EXPECT_LE(largestDifference(direct, cached), 2) << c.x << "," << c.y << " frame " << i;
        }
        EXPECT_EQ(cache.getPaintCount(), 1u);
    }
}

TEST_F(DrawingCachePixelTest, ALostContextPaintsTheDrawingAgain) {
    const AffineTransform t = placed(20.f, 20.f, 1.f);
    DrawingCache cache;
    const auto paint = [&](Renderer& r, const AffineTransform& at) { layers.paint(r, at); };
    frame([&] { cache.draw(renderer(), t, Layers::bounds(), paint); });
    // The old backend goes first. Assigning directly would create the new one while the old still
    // existed, and no context would have been lost in between.
    _backend.reset();
    _backend = EGLHeadlessBackend::create(kWidth, kHeight);
    ASSERT_NE(_backend, nullptr);
    const std::vector<uint8_t> direct = frame([&] { layers.paint(renderer(), t); });
    const std::vector<uint8_t> cached =
        frame([&] { cache.draw(renderer(), t, Layers::bounds(), paint); });
    // Place, scale and content are unchanged, so the second paint is due to the lost context
    // alone.
    EXPECT_EQ(cache.getPaintCount(), 2u);
    EXPECT_LE(largestDifference(direct, cached), 2);
}

class DrawingCacheCountTest : public ::testing::Test {
protected:
    DrawingCacheCountTest() {
        // 100 design units span 200 pixels, so one unit is two pixels. The fractions and sizes in
        // the tests below depend on this.
        r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 200.f, 200.f), {200.f, 200.f});
    }
    bool drawAt(const AffineTransform& t) {
        r.beginFrame();
        const bool shown =
            cache.draw(r, t, Layers::bounds(),
                       [&](Renderer& rr, const AffineTransform& at) { layers.paint(rr, at); });
        r.endFrame();
        return shown;
    }
    NullRenderer r;
    DrawingCache cache;
    Layers layers;
};

TEST_F(DrawingCacheCountTest, PaintsOnlyWhenTheContentScaleOrRestingPlaceChanges) {
    struct Step {
        const char* what;
        AffineTransform t;
        int frames;
        bool invalidate;
        uint64_t paints;  // after the step
    };
    // Places count in pixels. Moving x from 10 to 12.5 is 5 whole pixels and reuses the texture,
    // while 12.6 lands at 25.2 and leaves a fraction of 0.2. That fraction is tolerated for six
    // frames (one moving, five held) and repainted in the seventh, whereas a new scale or an
    // invalidation repaints at once. At x = 300 the drawing lies beyond the 100 units, so even
    // invalidated content is not painted.
    const Step steps[] = {
        {"first", placed(10.f, 10.f, 1.f), 1, false, 1},
        {"again", placed(10.f, 10.f, 1.f), 1, false, 1},
        {"whole pixels on", placed(12.5f, 11.f, 1.f), 1, false, 1},  // 2 pixels per unit
        {"a fraction on, moving", placed(12.6f, 11.f, 1.f), 1, false, 1},
        {"held there a moment", placed(12.6f, 11.f, 1.f), 5, false, 1},
        {"come to rest there", placed(12.6f, 11.f, 1.f), 1, false, 2},
        {"larger", placed(12.6f, 11.f, 1.5f), 1, false, 3},
        {"content changed", placed(12.6f, 11.f, 1.5f), 1, true, 4},
        {"off the screen", placed(300.f, 11.f, 1.5f), 1, true, 4},
    };
    for (const Step& s : steps) {
        if (s.invalidate) cache.invalidate();
        // draw also returns true when it painted nothing or the drawing is off the screen: true
        // means the caller has nothing left to draw.
        for (int i = 0; i < s.frames; ++i) EXPECT_TRUE(drawAt(s.t)) << s.what;
        EXPECT_EQ(cache.getPaintCount(), s.paints) << s.what;
    }
}

TEST_F(DrawingCacheCountTest, AStoppedListRepaintsItsDrawingsAFewAFrame) {
    constexpr int kCount = 5;
    DrawingCache caches[kCount];
    const auto frame = [&](float y) {
        r.beginFrame();
        for (int i = 0; i < kCount; ++i) {
            // The drawings sit 12 units apart, so the last starts near 48 and all five stay on the
            // screen, where repainting matters.
            caches[i].draw(r, placed(10.f, y + 12.f * static_cast<float>(i), 1.f), Layers::bounds(),
                           [&](Renderer& rr, const AffineTransform& at) { layers.paint(rr, at); });
        }
        r.endFrame();
    };
    const auto paints = [&] {
        uint64_t n = 0;
        for (const DrawingCache& c : caches) n += c.getPaintCount();
        return n;
    };
    frame(0.f);
    EXPECT_EQ(paints(), 5u) << "new content is painted at once";
    frame(0.3f);  // scrolled by a fraction of a pixel, then at rest
    // With the frame before it, this makes seven frames at the same place, the point at which a
    // resting drawing may be repainted.
    for (int i = 0; i < 6; ++i) frame(0.3f);
    EXPECT_EQ(paints(), 7u);
    frame(0.3f);
    // Two repaints a frame, shared by separate caches: 5, 7, 9, then 10 when one is left. After
    // that nothing is due and the count stands still.
    EXPECT_EQ(paints(), 9u);
    frame(0.3f);
    EXPECT_EQ(paints(), 10u);
    frame(0.3f);
    EXPECT_EQ(paints(), 10u);
}

TEST_F(DrawingCacheCountTest, ShowsOneQuadAFrameAndCountsTheTargetsPixelsAtTheirOwnSize) {
    const AffineTransform t = placed(10.f, 10.f, 1.f);
    ASSERT_TRUE(drawAt(t));
    // Painted: the layers into 46 x 34 texels (the bounds at 2 pixels per unit, a pixel of
    // margin round), then the quad on the screen.
    const double layerPixels = (20.0 * 14.0 + 16.0 * 12.0) * 4.0;
    const double quadPixels = 46.0 * 34.0;
    EXPECT_DOUBLE_EQ(r.getPixelsFilled(), layerPixels + quadPixels);
    ASSERT_TRUE(drawAt(t));
    // The counter covers one frame, so the second shows just the quad's 46 * 34 = 1564 pixels.
    EXPECT_DOUBLE_EQ(r.getPixelsFilled(), quadPixels);
    EXPECT_EQ(r.getDrawCalls(), 1u);
}

TEST_F(DrawingCacheCountTest, LeavesToTheCallerWhatItCannotShowExactly) {
    // A quarter turn: the scale terms are zero and the off-diagonal ones carry the axes.
    EXPECT_FALSE(drawAt(AffineTransform{0.f, 1.f, -1.f, 0.f, 50.f, 50.f})) << "rotated";
    EXPECT_FALSE(drawAt(placed(10.f, 10.f, -1.f))) << "mirrored";
    r.beginFrame();
    r.beginStencil(0.5f, false);
    r.beginStencilContent();
    EXPECT_FALSE(cache.draw(r, placed(10.f, 10.f, 1.f), Layers::bounds(),
                            [&](Renderer& rr, const AffineTransform& at) { layers.paint(rr, at); }))
        << "clipped by a stencil";
    r.endStencil();
    Texture2D* target = Texture2D::createRenderTarget(32, 32);
    r.pushRenderTarget(target, nullptr);
    EXPECT_FALSE(cache.draw(r, placed(10.f, 10.f, 1.f), Layers::bounds(),
                            [&](Renderer& rr, const AffineTransform& at) { layers.paint(rr, at); }))
        << "inside a render target";
    r.popRenderTarget();
    r.endFrame();
    // Declining must happen before any painting, so none of the four refusals leaves a paint
    // behind.
    EXPECT_EQ(cache.getPaintCount(), 0u);
}

}  // namespace
}  // namespace engine
