/*
 * Checks how uniform values set on single sprites decide which sprites share a draw call, and
 * which values each call draws with. makeRow builds sprites that agree in texture, blend and
 * program, so their uniform values are the one thing a test changes. Batching is judged from the
 * draws a NullRenderer records, then its call count is compared with that of the GL renderer, and
 * the fixture test reads back real pixels. The last test exercises UniformValues alone, with no
 * drawing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/backend/NullRenderer.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UniformValues.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

using test::colorNear;

// Paints each fragment with `tint`, so a pixel shows which value a quad drew with.
GLProgram* tintProgram() {
    // The shader reads neither the texture nor the vertex colour, so `tint` alone decides the
    // colour. No default is set here: a sprite without its own value draws with GL's initial zero
    // until a test sets a default on the program.
    return GLProgram::createWithByteArrays(
        "attribute vec2 a_position; uniform mat4 u_MVPMatrix;"
        "void main(){ gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0); }",
        "precision mediump float; uniform vec4 tint; void main(){ gl_FragColor = tint; }");
}

// Opaque white: four bytes of 255 per pixel, so 32 x 64 takes 8192 bytes.
Texture2D* whiteTexture(int w, int h) {
    const std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    return Texture2D::createWithRGBA(w, h, px.data(), px.size());
}

// Sprites of one texture, blend and program side by side, 32 x 64 units each, drawn in order.
struct SharedProgramRow {
    Node* root = nullptr;
    GLProgram* program = nullptr;
    std::vector<Sprite*> sprites;
};

// The sprites get the same texture and program objects, not equal copies, so nothing but their
// uniform values can split the batch.
SharedProgramRow makeRow(int count) {
    SharedProgramRow row;
    row.root = Node::create();
    row.program = tintProgram();
    Texture2D* texture = whiteTexture(32, 64);
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setGLProgram(row.program);
        // Positions are sprite centres: x = 16, 48, 80, 112. Neighbours touch without overlapping,
        // and the pixel test can sample the middle of each sprite at x = 16 and 48.
        s->setPosition(16.f + 32.f * static_cast<float>(i), 32.f);
        row.root->addChild(s);
        row.sprites.push_back(s);
    }
    return row;
}

// Takes the renderer as an argument so one scene can go through both the null and the GL renderer.
// Read the counts after it returns, since endFrame flushes the last batch.
void drawFrame(Renderer& r, Node* root) {
    r.beginFrame();
    root->visit(r, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    r.endFrame();
}

// Gives -1 when the draw carries no value of that name. The values tested here are all positive,
// so a missing one cannot pass for a real one. It looks at the first float only.
float floatOf(const RecordedDraw& d, const char* name) {
    const UniformValue* v = d.uniforms.find(name);
    return v ? v->f[0] : -1.f;
}

// Two neighbouring sprites take one call if their value sets compare equal and two if not. Names,
// types, numbers and texture units count; the order of the set calls does not.
TEST(NodeUniforms, SpritesSharingAProgramBatchOnlyWhileTheirValuesAreEqual) {
    using Set = std::function<void(UniformValues&)>;
    const Set none = [](UniformValues&) {};
    struct Case {
        const char* what;
        Set a, b;
        uint32_t drawCalls;
    };
    // Zero is not the same as no value: arg1 = 0 on one sprite alone needs two calls, because the
    // other sprite would use the program's default. A float 1 and an int 1 differ too, as GL sets
    // them through different calls, and so does one texture bound to unit 1 or 2.
    const Case cases[] = {
        {"no values on either", none, none, 1},
        {"equal values", [](UniformValues& v) { v.setFloat("arg1", 0.5f); },
         [](UniformValues& v) { v.setFloat("arg1", 0.5f); }, 1},
        {"equal values set in another order",
         [](UniformValues& v) {
             // Same pair as in the next lambda, set in the opposite order, so the comparison must
             // not depend on insertion order.
             v.setFloat("arg1", 0.5f);
             v.setVec2("textureSize", 8.f, 8.f);
         },
         [](UniformValues& v) {
             v.setVec2("textureSize", 8.f, 8.f);
             v.setFloat("arg1", 0.5f);
         },
         1},
        {"emptied values are none",
         [](UniformValues& v) {
             // A set that was filled and then cleared has to equal one that was never touched, or
             // the two sprites would stop sharing a call.
             v.setFloat("arg1", 1.f);
             v.clear();
         },
         none, 1},
        {"different strengths", [](UniformValues& v) { v.setFloat("arg1", 0.25f); },
         [](UniformValues& v) { v.setFloat("arg1", 0.75f); }, 2},
        {"values on one only", [](UniformValues& v) { v.setFloat("arg1", 0.f); }, none, 2},
        {"same number, other type", [](UniformValues& v) { v.setFloat("n", 1.f); },
         [](UniformValues& v) { v.setInt("n", 1); }, 2},
        {"other texture unit", [](UniformValues& v) { v.setTexture("mask", nullptr, 1); },
         [](UniformValues& v) { v.setTexture("mask", nullptr, 2); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new row and a new renderer for each case keep values and counts from leaking into the
        // next one.
        SharedProgramRow row = makeRow(2);
        c.a(row.sprites[0]->getUniformValues());
        c.b(row.sprites[1]->getUniformValues());
        NullRenderer r;
        r.startRecording();
        drawFrame(r, row.root);
        EXPECT_EQ(r.getDrawCalls(), c.drawCalls);
        ASSERT_EQ(r.getRecordedDraws().size(), c.drawCalls);
        for (const RecordedDraw& d : r.getRecordedDraws()) EXPECT_EQ(d.program, row.program);
    }
}

TEST(NodeUniforms, EachDrawCallCarriesItsSpritesOwnValues) {
    // a a b: the equal pair shares one call, the third gets its own.
    SharedProgramRow row = makeRow(3);
    row.sprites[0]->getUniformValues().setFloat("arg1", 0.25f);
    row.sprites[1]->getUniformValues().setFloat("arg1", 0.25f);
    row.sprites[2]->getUniformValues().setFloat("arg1", 0.75f);
    NullRenderer r;
    r.startRecording();
    r.beginFrame();
    // The frame is opened and closed by hand instead of through drawFrame, because the value has
    // to change between visit and endFrame. This works only if drawing copies the values into the
    // batch.
    row.root->visit(r, AffineTransform::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    // Changed after drawing, before the batch is flushed: the frame keeps what was drawn.
    row.sprites[2]->getUniformValues().setFloat("arg1", 9.f);
    r.endFrame();
    const std::vector<RecordedDraw>& draws = r.getRecordedDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(floatOf(draws[0], "arg1"), 0.25f);
    // Four vertices per quad: 8 for the pair that shares a call, 4 for the sprite on its own.
    EXPECT_EQ(draws[0].vertexCount, 8u);
    EXPECT_FLOAT_EQ(floatOf(draws[1], "arg1"), 0.75f);
    EXPECT_EQ(draws[1].vertexCount, 4u);

    // Starting again drops the earlier draws, so the list holds 2 and not 4. This frame is also
    // the first to show the 9 set after the last visit.
    r.startRecording();
    drawFrame(r, row.root);
    ASSERT_EQ(r.getRecordedDraws().size(), 2u);
    EXPECT_FLOAT_EQ(floatOf(r.getRecordedDraws()[1], "arg1"), 9.f);
    r.stopRecording();
    drawFrame(r, row.root);
    EXPECT_EQ(r.getRecordedDraws().size(), 2u) << "nothing recorded once stopped";
}

// The runs are red red, blue, and a sprite with no value, which makes 3 calls for 4 sprites. Both
// renderers must agree, or the counts checked without GL would say nothing about real drawing.
TEST(NodeUniforms, NullAndGLRenderersCountTheSameDrawCalls) {
    auto backend = EGLHeadlessBackend::create(128, 64);
    if (!backend) GTEST_SKIP() << "EGL cannot create an offscreen OpenGL ES 2 context here";
    SharedProgramRow row = makeRow(4);
    row.sprites[0]->getUniformValues().setVec4("tint", 1.f, 0.f, 0.f, 1.f);
    row.sprites[1]->getUniformValues().setVec4("tint", 1.f, 0.f, 0.f, 1.f);
    row.sprites[2]->getUniformValues().setVec4("tint", 0.f, 0.f, 1.f, 1.f);
    NullRenderer null;
    // The cast gives both list elements the same pointer type, which a braced list in a range-for
    // needs.
    for (Renderer* r : {static_cast<Renderer*>(&null), &backend->getRenderer()}) {
        drawFrame(*r, row.root);
        EXPECT_EQ(r->getDrawCalls(), 3u);
    }
}

class NodeUniformsGLTest : public test::HeadlessRender {};

TEST_F(NodeUniformsGLTest, EachSpriteShowsItsOwnValueOnTopOfTheProgramDefault) {
    SharedProgramRow row = makeRow(2);
    UniformValues& left = row.sprites[0]->getUniformValues();
    UniformValues& right = row.sprites[1]->getUniformValues();
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    // The frame's opaque black background. A fully transparent fragment leaves it as it was.
    const Color4B clear{0, 0, 0, 255};

    left.setVec4("tint", 1.f, 0.f, 0.f, 1.f);
    right.setVec4("tint", 0.f, 0.f, 1.f, 1.f);
    renderNode(row.root);
    EXPECT_TRUE(colorNear(pixelAt(16, 32), red));
    EXPECT_TRUE(colorNear(pixelAt(48, 32), blue));
    EXPECT_EQ(renderer().getDrawCalls(), 2u);

    right.setVec4("tint", 1.f, 0.f, 0.f, 1.f);
    renderNode(row.root);
    EXPECT_TRUE(colorNear(pixelAt(48, 32), red));
    EXPECT_EQ(renderer().getDrawCalls(), 1u) << "equal values still share one draw call";

    // No value and no default: the uniform's initial zero (transparent), not the left's red.
    right.clear();
    // GL keeps a uniform's value in the program between draws, so the left sprite's red would
    // still be in place for the right one if the renderer did not put the zero back.
    renderNode(row.root);
    EXPECT_TRUE(colorNear(pixelAt(16, 32), red));
    EXPECT_TRUE(colorNear(pixelAt(48, 32), clear));

    // With a program default, a sprite without a value of its own draws with it.
    row.program->setUniformVec4("tint", 0.f, 1.f, 0.f, 1.f);
    // The order of precedence shows here: the left sprite's own red wins over the green default,
    // while the right one, empty since clear(), takes the default.
    renderNode(row.root);
    EXPECT_TRUE(colorNear(pixelAt(16, 32), red));
    EXPECT_TRUE(colorNear(pixelAt(48, 32), green));
}

TEST(UniformValues, KeepOneValuePerNameAndClampTextureUnits) {
    UniformValues v;
    v.setFloat("b", 1.f);
    v.setVec3("a", 1.f, 2.f, 3.f);
    // Replaces the first "b" instead of adding a second, so the size stays 2.
    v.setFloat("b", 2.f);
    ASSERT_EQ(v.size(), 2u);
    // "a" was set after "b" but comes first: entries are not in the order they were set.
    EXPECT_EQ(v.entries()[0].first, "a");
    EXPECT_FLOAT_EQ(v.find("b")->f[0], 2.f);
    EXPECT_EQ(v.find("c"), nullptr);
    v.setTexture("t", nullptr, 0);
    // Unit 8 is out of range and falls back to 1, not to the highest unit allowed.
    v.setTexture("u", nullptr, 8);
    EXPECT_EQ(v.find("t")->i, 1) << "unit 0 is the node's own texture";
    EXPECT_EQ(v.find("u")->i, 1);
    EXPECT_TRUE(v.remove("a"));
    EXPECT_FALSE(v.remove("a"));
    // "b", "t" and "u" are left. The failed second remove changed nothing.
    EXPECT_EQ(v.size(), 3u);
}

}  // namespace
}  // namespace engine
