/*
 * Builds the effect shaders and judges them by the pixels they draw into a headless 64 x 64 frame.
 * effect() makes a program and gives it the texture size, the test sets the strength in "arg1",
 * drawFullFrame() draws a texture through it, and the test compares pixels read back with a
 * tolerance. Uniforms have to be set before the draw they are meant for, and a program can be
 * drawn again with a new strength.
 */
#include "_common/ui/ShaderEffectSources.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::Color4B;
using engine::test::colorNear;

class ShaderEffectSourcesTest : public engine::test::HeadlessRender {
protected:
    // The pool goes first, so textures and programs left in it are released before the base class
    // takes down the rendering they belong to.
    void TearDown() override {
        engine::AutoreleasePool::getInstance().clear();
        HeadlessRender::TearDown();
    }

    // Draws the texture over the whole 64 x 64 frame through the program.
    void drawFullFrame(engine::Texture2D* texture, engine::GLProgram* program) {
        engine::Quad q;
        const Color4B white{255, 255, 255, 255};
        // v runs against y: the bottom corners have v = 1 and the top ones v = 0, so the first row
        // of the texture lands at the top of the frame.
        q.bl = {{0, 0}, white, {0.f, 1.f}};
        q.br = {{float(kWidth), 0}, white, {1.f, 1.f}};
        q.tl = {{0, float(kHeight)}, white, {0.f, 0.f}};
        q.tr = {{float(kWidth), float(kHeight)}, white, {1.f, 0.f}};
        renderer().setClearColor({0.f, 0.f, 0.f, 1.f});
        renderer().beginFrame();
        // With blending off the pixel read back is the shader's own output, not a mix with the
        // black background.
        renderer().drawQuads({texture, engine::BlendFunc::DISABLE, program}, &q, 1);
        renderer().endFrame();
    }

    engine::GLProgram* effect(ShaderEffect e) {
        engine::GLProgram* p = engine::GLProgram::createWithByteArrays(
            ShaderEffectSources::vertex(), ShaderEffectSources::fragment(e));
        if (p) p->setUniformVec2("textureSize", float(kWidth), float(kHeight));
        return p;
    }
};

TEST_F(ShaderEffectSourcesTest, EveryEffectCompilesAndLinks) {
    // Relies on the enum values running from 0 without gaps up to kShaderEffectCount; an effect
    // outside that range would not be built here.
    for (int i = 0; i < kShaderEffectCount; ++i) {
        const auto e = static_cast<ShaderEffect>(i);
        engine::GLProgram* p = effect(e);
        ASSERT_NE(p, nullptr) << ShaderEffectSources::name(e);
        EXPECT_TRUE(p->isCompiled()) << ShaderEffectSources::name(e);
    }
    EXPECT_NE(engine::GLProgram::createWithByteArrays(ShaderEffectSources::vertex(),
                                                      ShaderEffectSources::heightFieldFragment),
              nullptr);
    // The ripple brings its own vertex shader, while the height field above links with the shared
    // one.
    EXPECT_NE(engine::GLProgram::createWithByteArrays(ShaderEffectSources::rippleVertex,
                                                      ShaderEffectSources::rippleFragment),
              nullptr);
}

TEST_F(ShaderEffectSourcesTest, StrengthOneGivesTheEffectAndZeroTheTexture) {
    const struct {
        ShaderEffect effect;
        Color4B texel;
        Color4B atOne;
    } cases[] = {
        {ShaderEffect::Grayscale, {255, 0, 0, 255}, {54, 54, 54, 255}},  // 0.2125 of full red
        {ShaderEffect::White, {40, 80, 120, 255}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShaderEffectSources::name(c.effect));
        const uint8_t texel[] = {c.texel.r, c.texel.g, c.texel.b, c.texel.a};
        // With a single texel, the whole frame samples the same colour and one pixel in the middle
        // is enough to check.
        engine::Texture2D* tex = engine::Texture2D::createWithRGBA(1, 1, texel, sizeof texel);
        engine::GLProgram* p = effect(c.effect);
        ASSERT_NE(p, nullptr);
        p->setUniformFloat("arg1", 1.f);
        drawFullFrame(tex, p);
        EXPECT_TRUE(colorNear(pixelAt(32, 32), c.atOne));
        p->setUniformFloat("arg1", 0.f);
        drawFullFrame(tex, p);
        EXPECT_TRUE(colorNear(pixelAt(32, 32), c.texel));
    }
}

TEST_F(ShaderEffectSourcesTest, PixellateFillsEachCellWithItsCentre) {
    // A 64 x 64 gradient in x: each column its own red.
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &rgba[size_t(y * 64 + x) * 4];
            // The last column gives 63 x 4 = 252, so the red value still fits in a byte.
            p[0] = uint8_t(x * 4);
            p[1] = 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    engine::Texture2D* tex = engine::Texture2D::createWithRGBA(64, 64, rgba.data(), rgba.size());
    // Nearest sampling keeps neighbouring columns from blending into the one a cell picks.
    tex->setAliasTexParameters();
    engine::GLProgram* p = effect(ShaderEffect::Pixellate);
    ASSERT_NE(p, nullptr);
    // f = 0.8333 / 3.333 = 0.25: cells 16 pixels wide, centred on column 8, 24, 40, 56.
    p->setUniformFloat("arg1", 0.8333f);
    drawFullFrame(tex, p);
    // Columns 1 and 14 share the cell 0 to 15, whose centre column 8 has red 8 x 4 = 32; columns
    // 17 and 30 share the next one, with centre 24 and red 96. A tolerance of 5 allows the sample
    // to be one column off, which is a step of 4.
    const Color4B first = pixelAt(1, 30);
    EXPECT_TRUE(colorNear(pixelAt(14, 30), first));
    EXPECT_TRUE(colorNear(first, {32, 0, 0, 255}, 5));
    EXPECT_TRUE(colorNear(pixelAt(17, 30), {96, 0, 0, 255}, 5));
    EXPECT_TRUE(colorNear(pixelAt(30, 30), {96, 0, 0, 255}, 5));
}

}  // namespace
