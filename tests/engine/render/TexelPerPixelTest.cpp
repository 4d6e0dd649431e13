/*
 * Checks when a textured quad may be sampled without filtering: when each texel lands exactly on
 * one pixel. The first two tests submit quads to a NullRenderer and read the nearest flag and
 * vertex count of the recorded draws. The last one renders real pixels and compares the unfiltered
 * path with linear filtering, which must agree wherever the shortcut is taken. Positions are in
 * design units, so the pixels per unit set on the renderer or render target decide whether a quad
 * is exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/NullRenderer.h"
#include "engine/render/DrawState.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

AffineTransform at(float x, float y, float scale = 1.f) {
    return AffineTransform{scale, 0.f, 0.f, scale, x, y};
}

// A picture whose neighbouring texels differ in every channel, so any blending of two shows.
Texture2D* stripes(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A checkerboard in red and green: red is 10 where x + y is even and 250 where it is
            // odd. Blue rises by 20 a column and stays within a byte up to x = 10, enough for the
            // widths used here.
            const bool odd = (x + y) % 2 != 0;
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(odd ? 250 : 10), static_cast<uint8_t>(odd ? 20 : 230),
                         static_cast<uint8_t>(40 + 20 * x), 255});
        }
    }
    return Texture2D::createWithRGBA(w, h, rgba.data(), rgba.size());
}

TEST(TexelPerPixel, OnlyQuadsWhoseTexelsLandOneToOneOnPixelsSkipFiltering) {
    NullRenderer r;
    // Two pixels per design unit.
    r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 200.f, 200.f), {200.f, 200.f});
    Texture2D* texture = stripes(8, 6);
    ASSERT_NE(texture, nullptr);
    const Rect pixelSized(0.f, 0.f, 4.f, 3.f);  // 8 x 6 pixels
    struct Case {
        const char* what;
        AffineTransform t;
        Rect local;
        TexCorners tex;
        bool nearest;
    };
    // Corners go bottom-left, bottom-right, top-left, top-right, with v = 1 at the bottom.
    // Swapping left and right flips the picture but keeps one texel to a pixel.
    const TexCorners mirrored{kFullTexture.br, kFullTexture.bl, kFullTexture.tr, kFullTexture.tl};
    // The left half of the texture, 4 x 6 texels.
    const TexCorners half{{0.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.5f, 0.f}};
    // At two pixels a unit, x = 10.5 is pixel 21 and still exact, while 10.125 is pixel 20.25 and
    // y = 20.25 is pixel 40.5. Scaling by 1.5 spreads 8 x 6 texels over 12 x 9 pixels, and the
    // squeezed quad has 4 pixel rows for 6 texel rows. The quarter turn keeps the size but is
    // filtered all the same.
    const Case cases[] = {
        {"on whole pixels", at(10.f, 20.f), pixelSized, kFullTexture, true},
        {"on whole pixels between units", at(10.5f, 20.5f), pixelSized, kFullTexture, true},
        {"mirrored", at(10.f, 20.f), pixelSized, mirrored, true},
        {"part of the texture", at(10.f, 20.f), Rect(0.f, 0.f, 2.f, 3.f), half, true},
        {"a quarter pixel off", at(10.125f, 20.f), pixelSized, kFullTexture, false},
        {"a half pixel off upwards", at(10.f, 20.25f), pixelSized, kFullTexture, false},
        {"scaled", at(10.f, 20.f, 1.5f), pixelSized, kFullTexture, false},
        {"squeezed", at(10.f, 20.f), Rect(0.f, 0.f, 4.f, 2.f), kFullTexture, false},
        {"rotated", AffineTransform{0.f, 1.f, -1.f, 0.f, 10.f, 20.f}, pixelSized, kFullTexture,
         false},
    };
    for (const Case& c : cases) {
        const Quad q = buildQuad(c.t, c.local, c.tex, {255, 255, 255, 255});
        // Recording starts afresh for each case, so the single draw found below belongs to this
        // quad.
        r.startRecording();
        r.beginFrame();
        r.drawQuads({texture}, &q, 1);
        r.endFrame();
        ASSERT_EQ(r.getRecordedDraws().size(), 1u) << c.what;
        EXPECT_EQ(r.getRecordedDraws()[0].nearest, c.nearest) << c.what;
    }
    // Into a render target of two pixels per unit, the same quad at a whole unit is exact too.
    Texture2D* target = Texture2D::createRenderTarget(64, 64, 2.f, false);
    ASSERT_NE(target, nullptr);
    const Quad q = buildQuad(at(3.f, 4.f), pixelSized, kFullTexture, {255, 255, 255, 255});
    r.startRecording();
    r.beginFrame();
    r.pushRenderTarget(target, nullptr);
    r.drawQuads({texture}, &q, 1);
    r.popRenderTarget();
    r.endFrame();
    ASSERT_EQ(r.getRecordedDraws().size(), 1u);
    EXPECT_TRUE(r.getRecordedDraws()[0].nearest);
    // A program of its own keeps the texture's filtering: it may sample between texels.
    GLProgram* effect = GLProgram::createWithByteArrays(ShaderSources::positionTextureColorVert,
                                                        ShaderSources::positionTextureColorFrag);
    ASSERT_NE(effect, nullptr);
    r.startRecording();
    r.beginFrame();
    // Back on the screen the quad starts at pixel 6, 8 and would be exact; the program alone makes
    // the difference.
    r.drawQuads({texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, effect}, &q, 1);
    r.endFrame();
    ASSERT_EQ(r.getRecordedDraws().size(), 1u);
    EXPECT_FALSE(r.getRecordedDraws()[0].nearest);
}

TEST(TexelPerPixel, ExactAndInexactQuadsOfOneTextureAreSeparateDraws) {
    NullRenderer r;
    r.setDesignResolution({100.f, 100.f}, Rect(0.f, 0.f, 100.f, 100.f), {100.f, 100.f});
    Texture2D* texture = stripes(4, 4);
    ASSERT_NE(texture, nullptr);
    // One unit is one pixel here, so the first two quads are exact and the third is half a pixel
    // off. The single call must split in two: 2 x 4 = 8 vertices unfiltered, then the third quad
    // filtered.
    const Quad quads[3] = {
        buildQuad(at(0.f, 0.f), Rect(0.f, 0.f, 4.f, 4.f), kFullTexture, {255, 255, 255, 255}),
        buildQuad(at(10.f, 0.f), Rect(0.f, 0.f, 4.f, 4.f), kFullTexture, {255, 255, 255, 255}),
        buildQuad(at(20.5f, 0.f), Rect(0.f, 0.f, 4.f, 4.f), kFullTexture, {255, 255, 255, 255}),
    };
    r.startRecording();
    r.beginFrame();
    r.drawQuads({texture}, quads, 3);
    r.endFrame();
    ASSERT_EQ(r.getRecordedDraws().size(), 2u);
    EXPECT_TRUE(r.getRecordedDraws()[0].nearest);
    EXPECT_EQ(r.getRecordedDraws()[0].vertexCount, 8u);
    EXPECT_FALSE(r.getRecordedDraws()[1].nearest);
}

class TexelPerPixelPixelTest : public test::HeadlessRender {
protected:
    // `filtered`: as triangles, which always sample with the texture's own filtering.
    std::vector<uint8_t> frame(Texture2D* texture, const Quad& q, bool filtered = false) {
        // Two triangles sharing the edge between vertices 1 and 2. The vertices are read from q.bl
        // onwards, which relies on the quad's four corners lying one after another in memory.
        static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        renderer().beginFrame();
        if (filtered) {
            renderer().drawTriangles({texture}, &q.bl, 4, kIndices, 6);
        } else {
            renderer().drawQuads({texture}, &q, 1);
        }
        std::vector<uint8_t> px;
        renderer().readPixels(0, 0, kWidth, kHeight, px);
        renderer().endFrame();
        return px;
    }
    static int redAt(const std::vector<uint8_t>& px, size_t column, size_t row) {
        return px[(row * kWidth + column) * 4];
    }
};

TEST_F(TexelPerPixelPixelTest, AQuadShownOneToOneGivesThePixelsLinearFilteringGives) {
    Texture2D* texture = stripes(8, 6);
    ASSERT_NE(texture, nullptr);
    // Holds the texture through all the frames drawn below; the release at the end gives it back.
    texture->retain();
    texture->setAntiAliasTexParameters();
    const Rect size(0.f, 0.f, 8.f, 6.f);
    for (const AffineTransform& t : {at(5.f, 7.f), at(20.f, 31.f)}) {
        const Quad q = buildQuad(t, size, kFullTexture, {255, 255, 255, 255});
        const std::vector<uint8_t> linear = frame(texture, q, true);
        const std::vector<uint8_t> exact = frame(texture, q);
        EXPECT_EQ(linear, exact);
        // Both are the texels themselves: the top-left texel at the quad's top-left pixel.
        const auto top = static_cast<size_t>(t.ty) + 5, left = static_cast<size_t>(t.tx);
        EXPECT_EQ(redAt(exact, left, top), 10);
        EXPECT_EQ(redAt(exact, left + 1, top), 250);
    }
    // Half a pixel off, the quad is filtered: texels 1 and 2 of a row blend half and half.
    const Quad off = buildQuad(at(5.5f, 7.f), size, kFullTexture, {255, 255, 255, 255});
    // The centre of column 7 is 7.5, which is 2.0 texels from the quad's left edge at 5.5, right
    // between texels 1 and 2. Row 9 crosses texel row 3, where their reds are 10 and 250, so an
    // even blend is near 130.
    const int blended = redAt(frame(texture, off), 7, 9);
    EXPECT_GT(blended, 100);
    EXPECT_LT(blended, 160);
    // Filtering changed after the texture reached the GPU applies from the next draw on.
    texture->setAliasTexParameters();
    const int sharp = redAt(frame(texture, off), 7, 9);
    // The sample point lies on the border of two texels, so either may win, but without filtering
    // no value between them can appear.
    EXPECT_TRUE(sharp == 10 || sharp == 250) << sharp;
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(redAt(frame(texture, off), 7, 9), blended);
    texture->release();
}

}  // namespace
}  // namespace engine
