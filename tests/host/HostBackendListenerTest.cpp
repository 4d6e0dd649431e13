/*
 * Drives the desktop host's arrow-key steering through a running game and checks that a held arrow
 * acts as one finger dragging the snakes. The fixture builds a view, a scene with a play field and
 * a started game, and each simulated frame ticks the listener before the director's main loop. The
 * director, the GameManager and the random source are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "host/desktop/HostBackendListener.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"
#include "game/play/view/playFieldNode.h"

namespace {

struct idleApp : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class steerKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same random choices on each run, so the distances checked below
        // do not vary.
        engine::installSeededRandom(3);
        blockMaker::getInstance()->setScriptedLines({});
        director = engine::Director::getInstance();
        director->reset();
        director->setFixedStep(true);
        view = engine::View::create("test", engine::Size{720.f, 1280.f});
        // 720/640 and 1280/1137.8 both come to about 1.125, so SHOW_ALL leaves practically no
        // border.
        view->setDesignResolutionSize(640.f, 1137.8f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(playFieldNode::create(GameManager::getInstance()->getFieldScreen()), 100);
        director->runWithScene(scene);
        gm = GameManager::getInstance();
        gm->resetScreens();
        gm->setWinSize({640.f, 1137.8f});
        gm->setShowHelp2(true);
        gm->gameStart();
        director->mainLoop();
    }
    void TearDown() override {
        director->reset();
        engine::AutoreleasePool::getInstance().clear();
        gm->resetScreens();
        engine::resetRandomSource();
    }
    void frames(HostBackendListener& listener, int n) {
        for (int i = 0; i < n; ++i) {
            listener.tick();
            director->mainLoop();
        }
    }

    engine::Director* director = nullptr;
    engine::View* view = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(steerKeys, AHeldArrowDragsTheSnakesAndReleasingLiftsTheFinger) {
    idleApp app;
    HostBackendListener listener(*view, app, nullptr);
    ASSERT_NE(gm->playField(), nullptr);
    const float start = gm->playField()->snakes.front()->position.x;
    listener.onSteerKey(-1, true);
    frames(listener, 20);
    EXPECT_EQ(view->getActiveTouchCount(), 1u);
    const float left = gm->playField()->snakes.front()->position.x;
    // More than 40 units in 20 frames means over 2 units a frame on average.
    EXPECT_LT(left, start - 40.f);
    listener.onSteerKey(1, false);  // the other arrow's release changes nothing
    frames(listener, 1);
    EXPECT_EQ(view->getActiveTouchCount(), 1u);
    listener.onSteerKey(-1, false);
    frames(listener, 1);
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
    listener.onSteerKey(1, true);
    frames(listener, 20);
    // Measured from where the left drag ended, so the snakes need not get back past their starting
    // place.
    EXPECT_GT(gm->playField()->snakes.front()->position.x, left + 40.f);
    listener.onEnterBackground();  // losing focus lifts every finger
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

}  // namespace
