/*
 * Draws quads with the GL renderer into a small offscreen frame and reads single pixels back to
 * check colour, blending, shaders and render targets. Each drawing test builds its quads with
 * makeQuad, submits them between beginFrame and endFrame, and compares afterwards with colorNear,
 * which allows for rounding. The fixture supplies a new context for each test and skips when there
 * is none.
 */
#include "engine/render/GLRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

using test::colorNear;

// The y axis points up but v runs down, from 0 at the top corners to 1 at the bottom ones, so the
// first row of an uploaded picture appears at the top.
Quad makeQuad(float x, float y, float w, float h, Color4B color) {
    Quad q;
    q.bl = {{x, y}, color, {0.f, 1.f}};
    q.br = {{x + w, y}, color, {1.f, 1.f}};
    q.tl = {{x, y + h}, color, {0.f, 0.f}};
    q.tr = {{x + w, y + h}, color, {1.f, 0.f}};
    return q;
}

class GLRendererTest : public test::HeadlessRender {};

TEST_F(GLRendererTest, TintMultipliesTextureAndTopRowOfPixelsIsTheTop) {
    // Two rows: red on top, green below; the tint halves red and keeps green.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255};
    Texture2D* tex = Texture2D::createWithRGBA(1, 2, rgba, sizeof rgba);
    ASSERT_NE(tex, nullptr);
    tex->setAliasTexParameters();
    renderer().beginFrame();
    // The tint multiplies channel by channel: red 255 * 128 / 255 = 128 in the top row, while
    // green keeps 255 in the bottom one. The rows meet at y = 32, so y = 50 samples the first and
    // y = 10 the second.
    const Quad q = makeQuad(0, 0, 64, 64, {128, 255, 255, 255});
    renderer().drawQuads({tex, BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr}, &q, 1);
    renderer().endFrame();
    EXPECT_TRUE(colorNear(pixelAt(10, 50), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {0, 255, 0, 255}));
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

TEST_F(GLRendererTest, AdditiveBlendAddsOntoWhatIsBelow) {
    renderer().setClearColor({0.f, 0.f, 0.f, 1.f});
    renderer().beginFrame();
    const Quad base = makeQuad(0, 0, 64, 64, {100, 0, 0, 255});
    const Quad glow = makeQuad(0, 0, 32, 64, {100, 50, 0, 255});
    // Without a texture the quad shows its own vertex colour.
    renderer().drawQuads({nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr}, &base, 1);
    renderer().drawQuads({nullptr, BlendFunc::ADDITIVE, nullptr}, &glow, 1);
    renderer().endFrame();
    // Where the quads overlap the channels add up: 100 + 100 red and 0 + 50 green. At x = 50 the
    // glow, which ends at 32, leaves the base as it was.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {200, 50, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(50, 10), {100, 0, 0, 255}));
    // The change of blend mode keeps the two quads from sharing a call.
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
}

TEST_F(GLRendererTest, CustomProgramUniformsReachTheShader) {
    GLProgram* p = GLProgram::createWithByteArrays(
        "attribute vec2 a_position; uniform mat4 u_MVPMatrix;"
        "void main(){ gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0); }",
        "precision mediump float; uniform vec4 tint; void main(){ gl_FragColor = tint; }");
    ASSERT_NE(p, nullptr);
    // The lookup goes by the name used in the shader source, and an unknown name answers false.
    EXPECT_TRUE(p->hasUniform("tint"));
    EXPECT_FALSE(p->hasUniform("missing"));
    p->setUniformVec4("tint", 0.f, 0.f, 1.f, 1.f);
    renderer().beginFrame();
    // The quad is white and the shader ignores vertex colour, so a blue pixel must come from the
    // tint uniform. The matrix is not set here: the renderer has to supply u_MVPMatrix.
    const Quad q = makeQuad(0, 0, 64, 64, {255, 255, 255, 255});
    renderer().drawQuads({nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, p}, &q, 1);
    renderer().endFrame();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {0, 0, 255, 255}));
}

// With a context present, a source that does not compile is reported by the creating call itself,
// so callers must check for null.
TEST_F(GLRendererTest, BadShaderSourceFailsWithNull) {
    EXPECT_EQ(GLProgram::createWithByteArrays("void main(){ nonsense }", "void main(){}"), nullptr);
    EXPECT_EQ(GLProgram::createWithByteArrays(nullptr, "void main(){}"), nullptr);
}

TEST_F(GLRendererTest, RenderTargetKeepsWhatWasDrawnIntoIt) {
    Texture2D* target = Texture2D::createRenderTarget(16, 16);
    ASSERT_NE(target, nullptr);
    renderer().beginFrame();
    const Color4F clear{0.f, 0.f, 1.f, 1.f};
    renderer().pushRenderTarget(target, &clear);
    // Covers the left 8 of the target's 16 columns. The right half keeps the blue it was cleared
    // to.
    const Quad left = makeQuad(0, 0, 8, 16, {255, 255, 0, 255});
    renderer().drawQuads({nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr}, &left, 1);
    // The target must be popped before it is drawn from, since GL leaves sampling a texture
    // undefined while it is being rendered into.
    renderer().popRenderTarget();
    // Render targets hold rows bottom-up, so the quad's v runs 0 at the bottom here.
    Quad show = makeQuad(0, 0, 64, 64, {255, 255, 255, 255});
    show.bl.texCoord = {0, 0};
    show.br.texCoord = {1, 0};
    show.tl.texCoord = {0, 1};
    show.tr.texCoord = {1, 1};
    renderer().drawQuads({target, BlendFunc::DISABLE, nullptr}, &show, 1);
    renderer().endFrame();
    // The target is shown four times larger, so x = 8 falls in its column 2, which is yellow, and
    // x = 56 in column 14, which is blue.
    EXPECT_TRUE(colorNear(pixelAt(8, 32), {255, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(56, 32), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine
