// Costs of the engine's per-frame core: stepping many actions and dispatching touches.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/input/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Scene* freshScene() {
    Director* director = Director::getInstance();
    director->reset();
    View* view = View::create("bench", {720.f, 1280.f});
    view->setDesignResolutionSize(640.f, 1137.7778f, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

// Nodes each running a sequence (move, rotate, scale, delay) forever; one iteration is one frame
// of the scheduler, which steps the action manager. 300 is a busy play field (snakes, blocks,
// numbers, items and effects); the larger counts show how stepping scales.
void BM_SchedulerAndActions(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1100));
        scene->addChild(node);
        // Staggered lengths so the sequences are at different stages every frame.
        const float d = 0.25f + static_cast<float>(i % 7) * 0.05f;
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(d, {30.f, 10.f}), RotateBy::create(d, 90.f),
            EaseSineInOut::create(ScaleTo::create(d, 1.5f)), DelayTime::create(d * 0.5f),
            MoveBy::create(d, {-30.f, -10.f}), ScaleTo::create(d, 1.f))));
    }
    Director::getInstance()->mainLoop();  // drains the pool of the set-up objects
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(1.f / 60.f);
    state.counters["actions"] = static_cast<double>(nodes);
    state.counters["per_action"] = benchmark::Counter(
        static_cast<double>(nodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::getInstance()->reset();
}
BENCHMARK(BM_SchedulerAndActions)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// A touch through 1,000 one-by-one listeners in a two-level tree; none claims, so every
// listener is asked. With the argument 1 each listener hit-tests the touch against its node as a
// button does; with 0 it only declines (the dispatcher's own cost).
void BM_TouchDispatch(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    const bool hitTest = state.range(1) != 0;
    Scene* scene = freshScene();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<Node*> panels;
    for (int p = 0; p < 20; ++p) {
        Node* panel = Node::create();
        panel->setPosition(static_cast<float>(p * 30), static_cast<float>(p * 50));
        scene->addChild(panel, p % 3);
        panels.push_back(panel);
    }
    for (int i = 0; i < listeners; ++i) {
        Node* button = Node::create();
        button->setContentSize({40.f, 40.f});
        button->setPosition(static_cast<float>((i * 37) % 600),
                            static_cast<float>((i * 53) % 1000));
        panels[static_cast<std::size_t>(i) % panels.size()]->addChild(button, i % 5);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        if (hitTest) {
            listener->onTouchBegan = [button](Touch* touch, Event*) {
                const Vec2 local = button->getParent()->convertToNodeSpace(touch->getLocation());
                benchmark::DoNotOptimize(button->getBoundingBox().containsPoint(local));
                return false;
            };
        } else {
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
        }
        dispatcher->addEventListenerWithSceneGraphPriority(listener, button);
    }
    Director::getInstance()->mainLoop();
    auto* touch = new Touch();
    touch->setTouchInfo(1, {321.f, 654.f}, {0.f, 0.f});
    EventTouch event(EventTouch::EventCode::BEGAN, {touch});
    dispatcher->dispatchEvent(&event);  // first dispatch sorts the listeners
    for (auto _ : state) {
        EventTouch began(EventTouch::EventCode::BEGAN, {touch});
        dispatcher->dispatchEvent(&began);
    }
    state.counters["listeners"] = static_cast<double>(listeners);
    touch->release();
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDispatch)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
