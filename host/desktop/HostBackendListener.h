#pragma once

#include "engine/backend/BackendListener.h"

namespace engine {
class Application;
class Renderer;
class View;
}  // namespace engine

// Hands what the window reports to the engine: touches and the back key to the view, focus to
// the application's background and foreground callbacks, size changes to the view and renderer.
class HostBackendListener : public engine::BackendListener {
public:
    HostBackendListener(engine::View& view, engine::Application& app, engine::Renderer* renderer)
        : _view(view), _app(app), _renderer(renderer) {}

    void onTouchesBegan(int id, float x, float y) override;
    void onTouchesMoved(int id, float x, float y) override;
    void onTouchesEnded(int id, float x, float y) override;
    void onTouchesCancelled(int id, float x, float y) override;
    void onBackKey() override;
    // The arrows steer during a run as a drag would: a finger of their own goes down and
    // moves sideways while an arrow is held.
    void onSteerKey(int direction, bool pressed) override;
    void onStatsKey() override { _statsShown = !_statsShown; }
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onResize(int framebufferWidth, int framebufferHeight) override;
    void onExposed() override;
    void onQuit() override;

    [[nodiscard]] bool quitRequested() const { return _quit; }
    // Whether F3 asked for the frame statistics on screen.
    [[nodiscard]] bool statsShown() const { return _statsShown; }
    // Gives the renderer the view's design area and letterboxed viewport.
    void syncRenderer();
    // Once per frame: moves the arrows' finger.
    void tick();

    // Design units the arrows' finger moves per frame.
    static constexpr float STEER_STEP = 12.f;

private:
    engine::View& _view;
    engine::Application& _app;
    engine::Renderer* _renderer;  // may be null (logic only)
    bool _quit = false;
    bool _statsShown = false;
    int _steer = 0;  // -1, 0 or +1
    bool _steerDown = false;
    float _steerX = 0.f;
};
