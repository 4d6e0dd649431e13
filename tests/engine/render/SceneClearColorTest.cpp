// A scene with a plain background is cleared to its colour, through letterbox bars too, instead
// of being covered by a quad the rasterizer fills a second time.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

class SceneClearColor : public test::HeadlessRender {
protected:
    void TearDown() override {
        Director::getInstance()->reset();
        HeadlessRender::TearDown();
    }
};

TEST_F(SceneClearColor, TheFrameTakesTheRunningScenesColourAndTheBarsStayBlack) {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(&renderer());
    Scene* scene = Scene::create();
    ASSERT_NE(scene, nullptr);
    scene->setClearColor({22.f / 255.f, 22.f / 255.f, 22.f / 255.f, 1.f});
    director->runWithScene(scene);
    const Color4B grey{22, 22, 22, 255};
    const Color4B black{0, 0, 0, 255};
    // The whole frame, then a design area with bars left and right.
    renderer().setDesignResolution({64.f, 64.f}, Rect(0.f, 0.f, 64.f, 64.f), {64.f, 64.f});
    director->mainLoop();
    EXPECT_TRUE(test::colorNear(pixelAt(0, 0), grey, 0));
    EXPECT_TRUE(test::colorNear(pixelAt(63, 63), grey, 0));
    renderer().setDesignResolution({32.f, 64.f}, Rect(16.f, 0.f, 32.f, 64.f), {64.f, 64.f});
    director->mainLoop();
    EXPECT_TRUE(test::colorNear(pixelAt(20, 30), grey, 0));
    EXPECT_TRUE(test::colorNear(pixelAt(5, 30), black, 0));
    EXPECT_TRUE(test::colorNear(pixelAt(60, 30), black, 0));
    EXPECT_EQ(renderer().getPixelsFilled(), 0.0) << "clearing fills no triangles";
}

}  // namespace
}  // namespace engine
