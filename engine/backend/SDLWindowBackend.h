#pragma once

#include <memory>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

class GLRenderer;

// A desktop window through SDL2 with an OpenGL ES 2 context (desktop GL 3.2 core where ES is
// not offered). The window is portrait, fitted to the screen, resizable and high-DPI aware;
// the mouse (left button) and touch screens act as touches, Escape, Backspace and the Android
// back key as Back, focus loss and return as background and foreground.
class SDLWindowBackend : public Backend {
public:
    // `width` x `height` is the wished size in screen points; it shrinks to fit the screen.
    // Null with one log line when no window or context can be made.
    [[nodiscard]] static std::unique_ptr<SDLWindowBackend> create(const char* title, int width,
                                                                  int height);
    ~SDLWindowBackend() override;
    SDLWindowBackend(const SDLWindowBackend&) = delete;
    SDLWindowBackend& operator=(const SDLWindowBackend&) = delete;

    [[nodiscard]] const char* getName() const override { return "window"; }
    [[nodiscard]] Renderer& getRenderer() override;
    [[nodiscard]] Size getFramebufferSize() const override;
    void pollEvents(BackendListener* listener) override;
    void present() override;
    [[nodiscard]] bool isRealTime() const override { return true; }

    [[nodiscard]] bool isOpenGLES() const { return _es; }
    // F11: full screen on the desktop's resolution, or back to the window.
    void toggleFullscreen();

private:
    SDLWindowBackend() = default;
    bool init(const char* title, int width, int height);
    bool createWindow(const char* title, int width, int height, bool es);
    // Window points to framebuffer pixels.
    [[nodiscard]] float pixelScale() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = true;
    bool _mouseDown = false;
    std::unique_ptr<GLRenderer> _renderer;
};

}  // namespace engine
