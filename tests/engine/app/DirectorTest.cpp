/*
 * Pins down what one pass of the director's main loop does and in which order: queued functions,
 * the scheduler, a scene swap, drawing, then emptying the autorelease pool. Tests hook callbacks
 * that append to a list or bump a counter, step the loop and compare the record. Drawing is seen
 * through a renderer and a node that share one log. The rest covers the state around the loop:
 * pausing, stopping, resetting, sizes, work put off until a frame is shown, and held pictures.
 */
#include "engine/app/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/View.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TargetListeners.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

// Its entries sit inside the base calls: "begin" is logged once the base frame has begun, "end"
// before the base ends it.
class CountingRenderer : public engine::Renderer {
public:
    void beginFrame() override {
        Renderer::beginFrame();
        log.push_back("begin");
    }
    void endFrame() override {
        log.push_back("end");
        Renderer::endFrame();
    }
    std::vector<std::string> log;
};

// Must be drawn by a CountingRenderer, since the cast in draw() is unchecked. Tests that add a
// probe therefore set that renderer before the first frame.
class DrawProbe : public engine::Node {
public:
    void draw(engine::Renderer& r, const engine::AffineTransform& t, uint32_t) override {
        static_cast<CountingRenderer&>(r).log.push_back("draw");
        lastTransform = t;
    }
    engine::AffineTransform lastTransform;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, FrameRunsQueueThenSchedulerThenDrawThenPool) {
    std::vector<std::string> order;
    auto* probe = engine::createWith<DrawProbe>();
    probe->setPosition(10.f, 20.f);
    scene->addChild(probe);
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    director->getScheduler()->performFunctionInMainThread([&] { order.push_back("queue"); });
    probe->schedule(
        [&](float dt) {
            EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
            order.push_back("update");
            // Whatever is autoreleased now lives until the end of this frame.
            engine::Node::create();
            EXPECT_GT(engine::AutoreleasePool::getInstance().size(), 0u);
        },
        "u");
    director->mainLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "update"}));
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"begin", "draw", "end"}));
    // The scene itself adds no offset, so the node's own x arrives unchanged.
    EXPECT_EQ(probe->lastTransform.tx, 10.f);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, MainThreadQueueTakesFunctionsFromOtherThreads) {
    std::atomic<int> posted{0};
    // A plain int is enough: the worker threads only queue the increments, and mainLoop() runs
    // them on this thread.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                director->getScheduler()->performFunctionInMainThread([&ran] { ++ran; });
                ++posted;
            }
        });
    }
    // Joining first makes sure that all 4 x 250 = 1000 functions are in the queue before the
    // single frame that must run them.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ran, 0);  // nothing runs off the main thread
    director->mainLoop();
    EXPECT_EQ(ran, 1000);
    // A function queued while the queue drains waits for the next frame.
    director->getScheduler()->performFunctionInMainThread(
        [&] { director->getScheduler()->performFunctionInMainThread([&] { ran = -1; }); });
    // Runs the outer function, which only queues the inner one, so the count is still 1000. If
    // draining went on until the queue was empty, a function that queues itself again would never
    // let the frame end.
    director->mainLoop();
    EXPECT_EQ(ran, 1000);
    director->mainLoop();
    EXPECT_EQ(ran, -1);
}

TEST_F(DirectorTest, ReplaceSceneSwapsAfterTheSchedulerOfThatFrame) {
    std::vector<std::string> events;
    scene->setOnExitCallback([&] { events.push_back("old exit"); });
    engine::Scene* next = engine::Scene::create();
    next->setOnEnterCallback([&] { events.push_back("new enter"); });
    auto* asker = engine::Node::create();
    scene->addChild(asker);
    asker->scheduleOnce(
        [&](float) {
            // The asking node is a child of the old scene. Swapping inside the callback could
            // destroy the node whose callback is still running, so the director only notes the
            // request here.
            director->replaceScene(next);
            EXPECT_EQ(director->getRunningScene(), scene);  // still ours until the callback ends
            events.push_back("asked");
        },
        0.f, "swap");
    director->mainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{"asked", "old exit", "new enter"}));
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    // The test never sizes the new scene; it has the design size of the view.
    EXPECT_EQ(next->getContentSize(), (engine::Size{640.f, 1136.f}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFramesAndPauseHoldsTheScheduler) {
    int updates = 0;
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++updates; }, "count");
    // Stopping is stronger than pausing: mainLoop() then does not even count a frame, whereas the
    // paused loop below counts its frames and drains the queue.
    director->stopAnimation();
    frames(5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->startAnimation();
    director->pause();
    bool queued = false;
    director->getScheduler()->performFunctionInMainThread([&] { queued = true; });
    frames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(queued);  // other threads' hand-overs still arrive while paused
    EXPECT_EQ(director->getTotalFrames(), 3u);
    director->resume();
    frames(2);
    // Two, not five: the three paused frames are not made up for after resuming.
    EXPECT_EQ(updates, 2);
    director->end();
    EXPECT_TRUE(director->isEnded());
    frames(2);
    EXPECT_EQ(updates, 2);
}

TEST_F(DirectorTest, ResetReleasesTheSceneAndForgetsEverything) {
    // Taken after SetUp(), so it already includes the view and the scene. The node made below is
    // added and released again, which leaves the count lower by exactly two.
    const int64_t before = engine::Ref::liveCount();
    auto* node = engine::Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "k");
    // A value other than the default, so that finding 1/60 later shows the reset restored it.
    director->setAnimationInterval(0.5f);
    director->mainLoop();
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);
    // The scene, the node and the view are gone.
    EXPECT_EQ(engine::Ref::liveCount(), before - 2);
    // The loop must cope with having no scene or view, and the old node's callback must not fire
    // again.
    director->mainLoop();
    EXPECT_EQ(runs, 1);
}

TEST_F(DirectorTest, SizesComeFromTheView) {
    engine::View* view = director->getOpenGLView();
    view->setFrameSize(1080.f, 1920.f);
    // Same shape as the frame: 1080 / 640 = 1.6875 and 1920 / 1.6875 = 1137.7778. The design area
    // therefore fills the frame without borders, which is why the visible size equals the window
    // size and the origin is zero.
    view->setDesignResolutionSize(640.f, 1137.7778f, engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(director->getWinSize().width, 640.f);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 1137.7778f);
    EXPECT_EQ(director->getVisibleSize(), director->getWinSize());
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2::ZERO);
    EXPECT_EQ(director->getWinSizeInPixels(), (engine::Size{1080.f, 1920.f}));
    director->setAnimationInterval(0.f);  // refused
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60.f);
}

// The rooms below the director reach its view, renderer and managers through their own
// accessors; they must always see what the director was given, and nothing after a reset.
TEST_F(DirectorTest, RoomsBelowSeeWhatTheDirectorWasGiven) {
    engine::View* view = director->getOpenGLView();
    view->setDesignResolutionSize(640.f, 1137.7778f, engine::ResolutionPolicy::SHOW_ALL);
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    EXPECT_EQ(engine::View::getCurrent(), view);
    EXPECT_EQ(engine::getCurrentRenderer(), &renderer);
    // A new scene takes its size from the current view, and gets zero when there is none, as after
    // the reset below.
    EXPECT_EQ(engine::Scene::create()->getContentSize(), director->getWinSize());
    auto* node = engine::Node::create();
    EXPECT_EQ(node->getScheduler(), director->getScheduler());
    EXPECT_EQ(node->getActionManager(), director->getActionManager());
    EXPECT_EQ(engine::TargetListeners::getShared(), director->getEventDispatcher());

    director->reset();
    EXPECT_EQ(engine::View::getCurrent(), nullptr);
    // The renderer lives on this test's stack, so a pointer kept beyond the reset could outlive
    // it.
    EXPECT_EQ(engine::getCurrentRenderer(), nullptr);
    EXPECT_EQ(engine::Scene::create()->getContentSize(), engine::Size::ZERO);
}

// Loading behind a splash waits until the splash is on the screen: the host says when it
// presented, and a host that never says lets it run at the start of the next frame.
TEST_F(DirectorTest, WorkAfterTheFrameIsShownRunsOnceThenOrAtTheNextFrame) {
    std::vector<std::string> order;
    auto* probe = engine::createWith<DrawProbe>();
    scene->addChild(probe);
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    // Asks from inside a frame, before that frame is drawn, as a scene that has just put up its
    // splash would.
    probe->scheduleOnce(
        [&](float) { director->runAfterFrameShown([&] { order.push_back("work"); }); }, 0.f, "ask");
    director->mainLoop();
    EXPECT_TRUE(order.empty()) << "the frame is drawn first";
    director->frameShown();
    // The second call finds nothing left, so the work appears once.
    director->frameShown();
    EXPECT_EQ(order, std::vector<std::string>{"work"});

    director->runAfterFrameShown([&] {
        order.push_back("late");
        director->runAfterFrameShown([&] { order.push_back("queued by work"); });
    });
    director->getScheduler()->performFunctionInMainThread([&] { order.push_back("queue"); });
    // No frameShown() came after the request, so the loop runs "late" itself, ahead of the main
    // thread queue. What "late" asks for is not run in the same pass; it stays pending until the
    // reset drops it.
    director->mainLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"work", "late", "queue"}));
    director->reset();
    director->frameShown();
    EXPECT_EQ(order.size(), 3u) << "a reset forgets pending work";
}

// A held scene keeps the last picture instead of drawing the same one again, and draws again
// whenever what is shown may have changed.
TEST_F(DirectorTest, AHeldSceneDrawsOnlyWhenItsPictureMayHaveChanged) {
    scene->addChild(engine::createWith<DrawProbe>());
    CountingRenderer renderer;
    director->setRenderer(&renderer);
    // Steps n frames and writes one character for each: D if it was drawn, a dot if the last
    // picture was kept.
    const auto drawn = [&](int n) {
        std::string pattern;
        for (int i = 0; i < n; ++i) {
            director->mainLoop();
            pattern += director->wasFrameDrawn() ? 'D' : '.';
        }
        return pattern;
    };
    EXPECT_EQ(drawn(2), "DD");
    director->holdPicture(scene);
    EXPECT_EQ(drawn(3), "D..") << "the frame after holding draws once";
    renderer.requestCapture("unused.png", nullptr);
    EXPECT_EQ(drawn(2), "D.") << "a capture takes a drawn frame";
    director->redraw();
    EXPECT_EQ(drawn(2), "D.");
    // An alert joins the scene: drawn while it is there and once after it left.
    auto* alert = engine::createWith<DrawProbe>();
    scene->addChild(alert);
    EXPECT_EQ(drawn(2), "DD");
    // Removal changes the picture too: one more drawn frame is needed to take the alert off the
    // screen.
    alert->removeFromParent();
    EXPECT_EQ(drawn(2), "D.");
    auto* overlay = engine::Node::create();
    // An overlay is not part of the held scene, so frames are drawn as long as one is set, and
    // once more after it is taken away.
    director->setOverlay(overlay);
    EXPECT_EQ(drawn(2), "DD");
    director->setOverlay(nullptr);
    EXPECT_EQ(drawn(2), "D.");
    // Another scene is not held, nor is one made later at the old one's address.
    director->replaceScene(engine::Scene::create());
    EXPECT_EQ(drawn(2), "DD");
    director->holdPicture(nullptr);
    // The D marks above add up to 2 + 1 + 1 + 1 + 2 + 1 + 2 + 1 + 2 = 13 of 19 frames; the six
    // held frames never reach beginFrame().
    EXPECT_EQ(std::count(renderer.log.begin(), renderer.log.end(), "begin"), 13);
}

}  // namespace
