/*
 * Runs the director's main loop against a headless renderer and checks the pixels that sprites,
 * image views and actions with shader effects leave in the frame. The fixture connects the view,
 * the renderer and a scene; a test then adds nodes, steps frames and reads pixels back, so
 * updates, actions and drawing all take part. Programs are shared by name through a global cache,
 * which is emptied after each test. The tests for the post-render sprite and the wave ripples use
 * the same fixture under other names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "_common/ui/ImageViewEx.h"
#include "_common/ui/ShaderAction.h"
#include "_common/ui/ShaderSprite.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/View.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::Color4B;
using engine::test::colorNear;

// Real frames of the director drawn into a 64 x 64 headless target, one design unit a pixel.
class ShaderEffectsRenderTest : public engine::test::HeadlessRender {
protected:
    void SetUp() override {
        HeadlessRender::SetUp();
        // A skip inside the base SetUp() returns only from that function, so this one has to leave
        // by itself. The director then stays null, which TearDown() checks.
        if (IsSkipped()) return;
        director = engine::Director::getInstance();
        // The director is a singleton, so anything an earlier test set on it is dropped first.
        director->reset();
        engine::View* view = engine::View::create("test", {64.f, 64.f});
        view->setDesignResolutionSize(64.f, 64.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        renderer().setDesignResolution({64.f, 64.f}, {0.f, 0.f, 64.f, 64.f}, {64.f, 64.f});
        director->setRenderer(&renderer());
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        // The director, the cached programs and the pooled objects let go of their resources
        // first; the base class, which owns the renderer, comes last.
        if (director) director->reset();
        engine::GLProgramCache::getInstance().removeAll();
        engine::AutoreleasePool::getInstance().clear();
        HeadlessRender::TearDown();
    }

    // Adds an opaque sprite of one colour that covers the whole frame, so a later one hides those
    // before it. Each call makes a texture of its own, which matters where draw calls are counted.
    ShaderSprite* solid(Color4B c) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 64 * 64; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        engine::Texture2D* t = engine::Texture2D::createWithRGBA(64, 64, px.data(), px.size());
        ShaderSprite* s = ShaderSprite::create();
        s->setTexture(t);
        s->setPosition(32.f, 32.f);
        scene->addChild(s);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(ShaderEffectsRenderTest, GrayscaleAtOneSharesItsProgramByName) {
    ShaderSprite* s = solid({0, 255, 0, 255});
    s->setShader(ShaderSprite::ShaderType::Grayscale, 1.f, 0.f, 0.f);
    EXPECT_NE(engine::GLProgramCache::getInstance().getGLProgram("ShaderType::Grayscale"), nullptr);
    frames(1);
    // 0.7154 of full green.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {182, 182, 182, 255}));
}

TEST_F(ShaderEffectsRenderTest, WhiteFadesToNoneOverItsTime) {
    ShaderSprite* s = solid({200, 0, 0, 255});
    s->setShader(ShaderSprite::ShaderType::White, 0.5f, 0.f, 0.f);
    // The white counts down in the sprite's update, which does not run until it is scheduled.
    s->scheduleUpdate();
    frames(1);
    // One update has run before the first draw: all but white.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {255, 255, 255, 255}, 10));
    // Sixteen of the 30 frames of the fade have now run, so roughly 14/30 of the white is left:
    // green near 119. The wide limits only ask for a value clearly between the two ends.
    frames(15);
    const Color4B half = pixelAt(32, 32);
    EXPECT_GT(half.g, 80);
    EXPECT_LT(half.g, 200);
    // Now 36 frames have run, more than the 30 of the fade, so the countdown must rest at exactly
    // 0.
    frames(20);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {200, 0, 0, 255}));
    EXPECT_FLOAT_EQ(s->getWhiteCountdown(), 0.f);

    // No fade time: no white, and no division by zero.
    s->setShader(ShaderSprite::ShaderType::White, 0.f, 0.f, 0.f);
    frames(1);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {200, 0, 0, 255}));
}

TEST_F(ShaderEffectsRenderTest, GrayscaleActionAndItsReverseFadeToGreyAndBack) {
    ShaderSprite* s = solid({0, 255, 0, 255});
    auto* toGrey = ShaderAction::create(ShaderAction::Type::Grayscale, 2.f, 0.f, 1.f);
    s->runAction(toGrey);
    ShaderAction* back = toGrey->reverse();
    // The reverse is not running yet, so nothing but the autorelease pool would hold it, and the
    // frames below could free it. Once runAction() has taken it, this extra reference is given
    // back.
    back->retain();
    frames(1);
    // The action's program is cached under "Type::", the sprite's under "ShaderType::", so the two
    // classes do not share an entry.
    EXPECT_NE(engine::GLProgramCache::getInstance().getGLProgram("Type::Grayscale"), nullptr);
    // Together with the first frame this makes 126, past the 120 that two seconds take, so the
    // strength has reached its end value.
    frames(125);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {182, 182, 182, 255}));
    s->runAction(back);
    back->release();
    frames(125);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {0, 255, 0, 255}));
}

TEST_F(ShaderEffectsRenderTest, EveryTypeOfBothClassesGetsAProgram) {
    ShaderSprite* s = solid({10, 20, 30, 255});
    // The upper bounds here and in the loop below are plain numbers: a type added to either enum
    // is not covered until its bound is raised.
    for (int t = 0; t <= 13; ++t) {
        s->setShader(static_cast<ShaderSprite::ShaderType>(t), 0.5f, 0.f, 0.f);
        EXPECT_NE(s->getGLProgram(), nullptr) << "ShaderType " << t;
        frames(1);
    }
    s->makeRandomShinyEffect();
    EXPECT_TRUE(s->isShineOn());
    // The period is random, so only its range can be checked: from 1 up to but not including 5.
    EXPECT_GE(s->getShinePeriod(), 1.f);
    EXPECT_LT(s->getShinePeriod(), 5.f);
    for (int t = 0; t <= 15; ++t) {
        // A new sprite for each type, so that a program left by the type before cannot satisfy the
        // check.
        ShaderSprite* target = solid({10, 20, 30, 255});
        target->runAction(ShaderAction::create(static_cast<ShaderAction::Type>(t), 0.1f, 0.f, 1.f));
        frames(1);
        EXPECT_NE(target->getGLProgram(), nullptr) << "Type " << t;
        EXPECT_NE(ShaderAction::getFragShaderSource(static_cast<ShaderAction::Type>(t)), nullptr);
    }
}

TEST_F(ShaderEffectsRenderTest, SpritesSharingAnEffectKeepTheirOwnStrength) {
    // Two halves of the frame through the one grayscale program: none on the left, full on
    // the right. With the strength on the program both would show the last one set.
    ShaderSprite* left = solid({0, 255, 0, 255});
    ShaderSprite* right = solid({0, 255, 0, 255});
    // With one texture for both, the strength is the only thing left that can split the drawing.
    // Two textures would need two calls in any case, and the count of one at the end could not be
    // reached.
    right->setTexture(left->getTexture());
    // Half as wide and centred on 16 and 48, the sprites cover columns 0 to 32 and 32 to 64
    // without overlapping.
    for (ShaderSprite* s : {left, right}) s->setScaleX(0.5f);
    left->setPositionX(16.f);
    right->setPositionX(48.f);
    left->setShader(ShaderSprite::ShaderType::Grayscale, 0.f, 0.f, 0.f);
    right->setShader(ShaderSprite::ShaderType::Grayscale, 1.f, 0.f, 0.f);
    ASSERT_EQ(left->getGLProgram(), right->getGLProgram());
    frames(1);
    EXPECT_TRUE(colorNear(pixelAt(16, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(48, 32), {182, 182, 182, 255}));
    // One program and one texture, but different strengths: the sprites cannot be joined into one
    // call.
    EXPECT_EQ(renderer().getDrawCalls(), 2u);

    // The same action run both ways at once: each target follows its own.
    left->runAction(ShaderAction::create(ShaderAction::Type::Grayscale, 1.f, 0.f, 1.f));
    right->runAction(ShaderAction::create(ShaderAction::Type::Grayscale, 1.f, 1.f, 0.f));
    // Five frames more than the second both actions take, so each strength has reached its end:
    // left 0 to 1, right 1 to 0.
    frames(65);
    EXPECT_TRUE(colorNear(pixelAt(16, 32), {182, 182, 182, 255}));
    EXPECT_TRUE(colorNear(pixelAt(48, 32), {0, 255, 0, 255}));

    // Equal strengths draw in one call again.
    right->setShader(ShaderSprite::ShaderType::Grayscale, 1.f, 0.f, 0.f);
    left->setShader(ShaderSprite::ShaderType::Grayscale, 1.f, 0.f, 0.f);
    frames(1);
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

TEST_F(ShaderEffectsRenderTest, ImageViewExDrawsThroughItsEffect) {
    engine::test::TempAssets assets;
    assets.writePng("pic.png", 8, 8, [](int, int) { return Color4B{0, 255, 0, 255}; });
    ImageViewEx* v = ImageViewEx::create("pic.png");
    ASSERT_NE(v, nullptr);
    v->setContentSize({64.f, 64.f});
    v->setPosition(32.f, 32.f);
    scene->addChild(v);
    v->setShader(ImageViewEx::ShaderType::Grayscale, 1.f, 0.f, 0.f);
    frames(1);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {182, 182, 182, 255}));
    // Taking the effect off must bring back the plain green, not leave the last program in use.
    v->setShader(ImageViewEx::ShaderType::NotUse, 0.f, 0.f, 0.f);
    frames(1);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), {0, 255, 0, 255}));
}

}  // namespace

#include "_common/ui/PostRenderSprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"

namespace {

using PostRenderSpriteTest = ShaderEffectsRenderTest;

// Puts a child under the sprite and checks that it reaches the frame through the sprite's texture,
// at the right place and not mirrored.
TEST_F(PostRenderSpriteTest, ShowsItsChildrenThroughItsTexture) {
    PostRenderSprite* post = PostRenderSprite::create({0.f, 0.f});
    ASSERT_NE(post, nullptr);
    // Size 0 means the whole visible area.
    EXPECT_EQ(post->getContentSize(), engine::Size(64.f, 64.f));
    // The bottom-left quarter: shows the right way up.
    auto* red = engine::LayerColor::create({255, 0, 0, 255}, 32.f, 32.f);
    post->addChild(red);
    scene->addChild(post);
    frames(2);
    // A texture shown upside down would put the red at (10, 50) and leave (10, 5) black. The point
    // at (50, 10) rules out a mirrored or stretched x.
    EXPECT_TRUE(colorNear(pixelAt(10, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(10, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(50, 10), {0, 0, 0, 255}));
    // The sprite is what is drawn: hiding it hides the children too.
    post->setVisible(false);
    frames(1);
    EXPECT_TRUE(colorNear(pixelAt(10, 5), {0, 0, 0, 255}));
}

}  // namespace

#include "_common/ui/WaveRipples.h"

namespace {

using WaveRipplesTest = ShaderEffectsRenderTest;

// Checks the sizes and the ripple request first, which need no frame, then runs the waves in the
// scene and looks at the picture.
TEST_F(WaveRipplesTest, HeightFieldIsHalfSizeAndTheOutputShowsTheSprite) {
    ShaderSprite* source = solid({0, 0, 255, 255});
    // solid() has put the sprite into the scene. It is taken out so that the blue seen later can
    // come only from the waves.
    source->removeFromParent();
    WaveRipples* waves = WaveRipples::createWithSprite(source);
    ASSERT_NE(waves, nullptr);
    // Half of 64 on each side, hence a ratio of 2. The wave origin is scaled down in the same way:
    // (20, 40) becomes (10, 20) in the height field.
    EXPECT_EQ(waves->getHeightFieldSize(), engine::Size(32.f, 32.f));
    EXPECT_FLOAT_EQ(waves->getRatio(), 2.f);
    waves->fireWaveAt({20.f, 40.f});
    EXPECT_EQ(waves->getRippleOrigin(), engine::Vec2(10.f, 20.f));
    EXPECT_TRUE(waves->isRippleRequested());
    // With the anchor in the corner and the position left at its default, the output starts at the
    // frame's bottom left and covers it.
    waves->setAnchorPoint({0.f, 0.f});
    scene->addChild(waves);
    waves->setRunning(true);
    frames(3);
    // The request is used up by the frames, so one call to fireWaveAt() does not start a new wave
    // each frame.
    EXPECT_FALSE(waves->isRippleRequested());
    // Away from the ripple the picture comes through unbent.
    EXPECT_TRUE(colorNear(pixelAt(60, 60), {0, 0, 255, 255}, 8));
    EXPECT_EQ(WaveRipples::createWithSprite(nullptr), nullptr);
}

}  // namespace
