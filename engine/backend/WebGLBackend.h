#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class GLRenderer;

// The browser's canvas with a WebGL 1 context (OpenGL ES 2). The canvas fills the page in CSS
// pixels and its drawing buffer follows at the device's pixel ratio, through resizes and
// rotations; touches (several fingers), the mouse's left button, Escape and Backspace as Back,
// the arrows, and the tab being hidden or shown are reported as the window's are.
class WebGLBackend : public Backend {
public:
    // `canvas` is a CSS selector ("#canvas"). Null with one log line without WebGL.
    [[nodiscard]] static std::unique_ptr<WebGLBackend> create(const char* canvas);
    ~WebGLBackend() override;
    WebGLBackend(const WebGLBackend&) = delete;
    WebGLBackend& operator=(const WebGLBackend&) = delete;

    [[nodiscard]] const char* getName() const override { return "webgl"; }
    [[nodiscard]] Renderer& getRenderer() override;
    [[nodiscard]] Size getFramebufferSize() const override;
    void pollEvents(BackendListener* listener) override;
    // The browser shows the frame when the frame's callback returns.
    void present() override {}
    [[nodiscard]] bool isRealTime() const override { return true; }

    // One input or page event as the browser reported it; pixels of the drawing buffer.
    enum class Kind { Began, Moved, Ended, Cancelled, Back, Steer, Hidden, Shown, Resized };
    struct Event {
        Kind kind;
        int id = 0;
        float x = 0.f, y = 0.f;
        int direction = 0;
        bool pressed = false;
    };
    void queue(const Event& event) { _events.push_back(event); }
    // A hidden tab gets no frames: its background and foreground go to the listener of the
    // last poll at once.
    void deliverNow(const Event& event);
    // Sizes the drawing buffer to the canvas's CSS size times the pixel ratio.
    void fitCanvas();
    [[nodiscard]] float pixelRatio() const { return _ratio; }
    bool mouseDown = false;

private:
    WebGLBackend() = default;
    bool init(const char* canvas);

    std::string _canvas;
    int _context = 0;
    int _width = 0, _height = 0;
    float _ratio = 1.f;
    std::vector<Event> _events;
    BackendListener* _listener = nullptr;
    std::unique_ptr<GLRenderer> _renderer;
};

}  // namespace engine
