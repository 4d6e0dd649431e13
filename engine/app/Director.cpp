/*
 * Drives the game one frame at a time: mainLoop() works out the time step, runs the scheduler,
 * swaps scenes, draws if there is a renderer, and empties the autorelease pool. Scene changes
 * asked for during a frame wait in _nextScene until the scheduler has finished. A held scene is
 * drawn once and then left on screen until something the draw bookkeeping watches has changed. The
 * view and renderer are kept by their own modules; the functions here pass calls on to them.
 */
#include "engine/app/Director.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/View.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Longest step a real-time frame may take; beyond it the game slows instead of jumping.
constexpr float kMaxRealTimeStep = 0.25f;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the managers.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(Scheduler::getShared()),
      _actionManager(ActionManager::getShared()),
      _eventDispatcher(EventDispatcher::getShared()) {
    ActionManager* actions = _actionManager;
    // Actions advance as one scheduler entry, so a paused director, which skips the scheduler's
    // update, holds them still as well.
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::setAnimationInterval(float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.f)) {
        logError("Director::setAnimationInterval: %g is not a positive interval; keeping %g",
                 static_cast<double>(seconds), static_cast<double>(_animationInterval));
        return;
    }
    _animationInterval = seconds;
}

// In real time the first frame after a start or resume has no earlier time to measure from and
// takes one animation interval. Later frames use the measured time: 0.02 s passes through
// unchanged, while a stall of 2 s becomes 0.25 s.
float Director::computeDeltaTime() {
    if (_fixedStep) return _animationInterval;
    const auto now = std::chrono::steady_clock::now();
    float dt = _animationInterval;
    if (_hasLastFrameTime) {
        dt = std::chrono::duration<float>(now - _lastFrameTime).count();
        dt = std::clamp(dt, 0.f, kMaxRealTimeStep);
    }
    _lastFrameTime = now;
    _hasLastFrameTime = true;
    return dt;
}

void Director::mainLoop() {
    // Returning here also holds back the queued after-frame work, the frame count and the
    // autorelease pool.
    if (_ended || !_animating) return;
    // Catches work the host did not already run by calling frameShown() itself; if it did, the
    // queue is normally empty.
    frameShown();
    _deltaTime = computeDeltaTime();
    _scheduler->runFunctionsInMainThread();
    if (!_paused) _scheduler->update(_deltaTime);
    // Must come after the scheduler, whose callbacks may belong to the scene being released, and
    // before drawing, so the new scene is seen in this same frame.
    if (_nextScene) setNextScene();
    Renderer* renderer = getCurrentRenderer();
    // Also on frames that keep the picture, so that pictures arriving in bands keep coming.
    if (renderer) renderer->serviceUploads();
    _frameDrawn = false;
    if (renderer && _runningScene && !pictureStill(*renderer)) {
        renderer->setClearColor(_runningScene->getClearColor());
        renderer->beginFrame();
        _runningScene->visit(*renderer, AffineTransform::IDENTITY, 0);
        if (_overlay) _overlay->visit(*renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        _frameDrawn = true;
        // These three record what is now on screen, for pictureStill() to compare with on the next
        // frame.
        _heldDrawn = _heldScene == _runningScene;
        _drawnChildren = _runningScene->getChildrenCount();
        _drawnOverlay = _overlay != nullptr;
    }
    ++_totalFrames;
    // Last, so objects autoreleased during the frame stay alive through its callbacks and drawing.
    AutoreleasePool::getInstance().clear();
}

void Director::runAfterFrameShown(std::function<void()> work) {
    if (work) _afterShown.push_back(std::move(work));
}

void Director::frameShown() {
    // Work may queue more; that waits for the next frame.
    std::vector<std::function<void()>> work;
    // Swapping leaves the member empty, so work that queues more does not grow the vector being
    // looped over.
    work.swap(_afterShown);
    for (auto& w : work) w();
}

void Director::holdPicture(Scene* scene) {
    _heldScene = scene;
    _heldChildren = scene ? scene->getChildrenCount() : 0;
    _heldDrawn = false;
}

bool Director::pictureStill(const Renderer& renderer) const {
    // An alert or toast joins the running scene as a child of its own.
    if (!_heldDrawn || !_heldScene || _heldScene != _runningScene) return false;
    // Both counts must match the held one. Held with 5 children, a scene that gains a toast has 6
    // and is drawn; when the toast goes there are 5 again, but the drawn count is still 6, so one
    // more frame is drawn to wipe it off. The overlay flag does the same for a removed overlay.
    const size_t children = _runningScene->getChildrenCount();
    return children == _heldChildren && _drawnChildren == _heldChildren && !_overlay &&
           !_drawnOverlay && !renderer.hasPendingCapture();
}

void Director::setOverlay(Node* overlay) {
    if (overlay == _overlay) return;
    // Retained before the old one is released, in case the old overlay held the last reference to
    // the new one.
    if (overlay) overlay->retain();
    if (_overlay) _overlay->release();
    _overlay = overlay;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: null scene ignored");
        return;
    }
    if (_runningScene) {
        logWarning("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter(), so a replaceScene() call made from there finds a running scene and
    // queues its request.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: null scene ignored");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    // The last request in a frame wins; an earlier one is released without ever having entered.
    // Retaining first keeps the scene alive when the same one is asked for twice.
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

// Needs a non-null _nextScene, which mainLoop() checks. The reference taken by replaceScene()
// passes to _runningScene, so nothing is retained here.
void Director::setNextScene() {
    Scene* next = _nextScene;
    // Cleared before any callback runs, so a replaceScene() made while scenes exit or enter is
    // kept for the next frame.
    _nextScene = nullptr;
    Scene* old = _runningScene;
    _runningScene = next;
    // A later scene may be made at the same address.
    if (old == _heldScene && old != next) holdPicture(nullptr);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    if (next == old) return;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::setOpenGLView(View* view) {
    View::setCurrent(view);
}

View* Director::getOpenGLView() const {
    return View::getCurrent();
}

Size Director::getWinSize() const {
    return View::getCurrentDesignSize();
}

Size Director::getWinSizeInPixels() const {
    const View* view = View::getCurrent();
    return view ? view->getFrameSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    const View* view = View::getCurrent();
    return view ? view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    const View* view = View::getCurrent();
    return view ? view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setRenderer(Renderer* renderer) {
    setCurrentRenderer(renderer);
}

Renderer* Director::getRenderer() const {
    return getCurrentRenderer();
}

void Director::stopAnimation() {
    _animating = false;
}

void Director::startAnimation() {
    _animating = true;
    // The time spent stopped is not game time.
    _hasLastFrameTime = false;
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
    // The next real-time step is then one animation interval, not the time since the last paused
    // frame.
    _hasLastFrameTime = false;
}

void Director::reset() {
    if (_nextScene) {
        // The waiting scene never entered, so it is released without the exit calls the running
        // scene gets.
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene) {
        Scene* old = _runningScene;
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInMainThread();
    _scheduler->setTimeScale(1.f);
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    // Emptied while the view and renderer are still current, so objects destroyed here can still
    // reach them.
    AutoreleasePool::getInstance().clear();
    setOpenGLView(nullptr);
    setRenderer(nullptr);
    setOverlay(nullptr);
    _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    _deltaTime = 0.f;
    _fixedStep = true;
    _animating = true;
    _paused = false;
    _ended = false;
    _displayStats = false;
    _hasLastFrameTime = false;
    _totalFrames = 0;
    _afterShown.clear();
    // The drawn child count and overlay flag may stay stale: they are read only once _heldDrawn is
    // true, and the draw that sets it refreshes both.
    holdPicture(nullptr);
    _frameDrawn = false;
}

}  // namespace engine
