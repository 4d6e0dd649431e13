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
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onResize(int framebufferWidth, int framebufferHeight) override;
    void onQuit() override;

    [[nodiscard]] bool quitRequested() const { return _quit; }
    // Gives the renderer the view's design area and letterboxed viewport.
    void syncRenderer();

private:
    engine::View& _view;
    engine::Application& _app;
    engine::Renderer* _renderer;  // may be null (logic only)
    bool _quit = false;
};
