#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs the frame loop: the running scene, the shared scheduler, action manager and event
// dispatcher, the current view and (optionally) the current renderer. One per process. The rooms
// below it reach those through their own accessors, never through the director.
class Director {
public:
    static constexpr float DEFAULT_ANIMATION_INTERVAL = 1.f / 60.f;

    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // One frame: main-thread queue, scheduler (with the action manager) unless paused, the
    // scene swap asked for by replaceScene, drawing when a renderer is set, autorelease pool.
    // Does nothing while the animation is stopped or after end().
    void mainLoop();

    // The frame interval; headless runs step by exactly this much every frame.
    void setAnimationInterval(float seconds);
    [[nodiscard]] float getAnimationInterval() const { return _animationInterval; }
    // Fixed step: dt is always the animation interval (headless, tests, replays). Otherwise dt is
    // the real time since the previous frame, capped so a long stall does not jump the game.
    void setFixedStep(bool fixed) { _fixedStep = fixed; }
    [[nodiscard]] bool isFixedStep() const { return _fixedStep; }
    [[nodiscard]] float getDeltaTime() const { return _deltaTime; }
    [[nodiscard]] uint64_t getTotalFrames() const { return _totalFrames; }

    // The first scene starts at once. A replacement takes over later in the same frame loop
    // pass (after the scheduler, before drawing), so the scene asking for it finishes its
    // callback undisturbed; without a running scene it starts at once.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return _runningScene; }

    // The view (retained) gives the design size and feeds input; it becomes the current view.
    void setOpenGLView(View* view);
    [[nodiscard]] View* getOpenGLView() const;
    // The design size; zero without a view.
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getWinSizeInPixels() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;

    // Not owned; null means logic-only frames. It becomes the current renderer.
    void setRenderer(Renderer* renderer);
    [[nodiscard]] Renderer* getRenderer() const;
    void setDisplayStats(bool show) { _displayStats = show; }
    [[nodiscard]] bool isDisplayStats() const { return _displayStats; }
    // Drawn above the running scene in its design units and not part of it, so it survives
    // scene changes (the host's frame statistics); retained, null removes it.
    void setOverlay(Node* overlay);
    [[nodiscard]] Node* getOverlay() const { return _overlay; }

    // Work the frame being drawn does not need (loading behind a splash): it runs once that
    // frame is shown, when the host calls frameShown() after presenting it, or else at the start
    // of the next frame.
    void runAfterFrameShown(std::function<void()> work);
    void frameShown();

    // A still scene: while it runs with the children it had when held, frames after the next
    // drawn one are not drawn and the screen keeps its picture. A child more or less, a pending
    // capture, an overlay, another scene or redraw() draw again; null lets go.
    void holdPicture(Scene* scene);
    // The screen lost its picture (a window uncovered or resized): the next frame draws.
    void redraw() { _heldDrawn = false; }
    // Whether the last frame drew; a host presents only frames that did.
    [[nodiscard]] bool wasFrameDrawn() const { return _frameDrawn; }

    // Stopped animation: no frames at all (the app is in the background).
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return _animating; }
    // Paused: frames are drawn but the scheduler and actions hold still.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return _paused; }
    // Asks the host to leave its loop.
    void end() { _ended = true; }
    [[nodiscard]] bool isEnded() const { return _ended; }

    // The shared ones (each never destroyed), which every node uses too.
    [[nodiscard]] Scheduler* getScheduler() const { return _scheduler; }
    [[nodiscard]] ActionManager* getActionManager() const { return _actionManager; }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Back to a fresh director: scenes exit and are released, every timer, action and listener
    // goes, the view and renderer are dropped, counters and settings return to defaults.
    void reset();

private:
    Director();
    ~Director();
    float computeDeltaTime();
    void setNextScene();
    [[nodiscard]] bool pictureStill(const Renderer& renderer) const;

    Scheduler* const _scheduler;
    ActionManager* const _actionManager;
    EventDispatcher* const _eventDispatcher;
    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    Node* _overlay = nullptr;        // retained
    float _animationInterval = DEFAULT_ANIMATION_INTERVAL;
    float _deltaTime = 0.f;
    bool _fixedStep = true;
    bool _animating = true;
    bool _paused = false;
    bool _ended = false;
    bool _displayStats = false;
    bool _hasLastFrameTime = false;
    std::chrono::steady_clock::time_point _lastFrameTime;
    uint64_t _totalFrames = 0;
    std::vector<std::function<void()>> _afterShown;
    Scene* _heldScene = nullptr;  // not retained; compared with the running scene only
    size_t _heldChildren = 0;     // the scene's children when it was held
    size_t _drawnChildren = 0;    // and when it was last drawn
    bool _heldDrawn = false;
    bool _drawnOverlay = false;  // the last drawn frame showed an overlay
    bool _frameDrawn = false;
};

}  // namespace engine
