/*
 * Drives an application through launch, background, foreground and frame loop, and checks which
 * callbacks arrive and how many frames run. The probe application logs its callbacks and counts
 * scheduler updates of the scene it starts. The director is a singleton shared by the tests, so
 * the fixture resets it before and after each one.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class ProbeApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        // Failing here leaves the director without a scene; run() then reports 1 instead of 0.
        if (!launchSucceeds) return false;
        Scene* scene = Scene::create();
        scene->schedule([this](float) { ++frames; }, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    void initGLContextAttrs() override { calls.push_back("attrs"); }

    std::vector<std::string> calls;
    bool launchSucceeds = true;
    int frames = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(ApplicationTest, LifecycleCallbacksArriveOnceEachInOrder) {
    ProbeApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.launch());
    EXPECT_FALSE(app.launch());  // only once
    app.enterForeground();       // not in the background: nothing
    app.enterBackground();
    app.enterBackground();
    // runFrame() still returns true while the animation is stopped, so being in the background
    // does not end a loop built on it.
    EXPECT_TRUE(app.runFrame());
    EXPECT_EQ(app.frames, 0);  // animation stopped in the background
    app.enterForeground();
    EXPECT_TRUE(app.runFrame());
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
}

TEST_F(ApplicationTest, RunStopsAtTheFrameLimitOrWhenTheDirectorEnds) {
    {
        ProbeApp app;
        EXPECT_EQ(app.run(25), 0);
        EXPECT_EQ(app.frames, 25);
    }
    // The first application left its scene in the director, so it is cleared before the next one
    // launches.
    Director::getInstance()->reset();
    {
        ProbeApp app;
        app.launch();
        // 0.1 s is six steps of 1/60 s. The sixth frame both ends the director and still counts,
        // which gives 6.
        Director::getInstance()->getRunningScene()->scheduleOnce(
            [](float) { Director::getInstance()->end(); }, 0.1f, "end");
        while (app.runFrame()) {
        }
        EXPECT_EQ(app.frames, 6);
    }
    {
        ProbeApp failing;
        failing.launchSucceeds = false;
        EXPECT_EQ(failing.run(10), 1);
    }
    // Each application has left its scope by now, and the instance pointer must not outlive it.
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
