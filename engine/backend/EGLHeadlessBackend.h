#pragma once

#include <cstdint>
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

class GLRenderer;

// Offscreen OpenGL ES 2 through EGL with no display server (Mesa's surfaceless platform, or the
// default display with a pbuffer). Frames go into an RGBA framebuffer object of the given size.
class EGLHeadlessBackend : public Backend {
public:
    // Null with one log line when no EGL context can be made.
    [[nodiscard]] static std::unique_ptr<EGLHeadlessBackend> create(int width, int height);
    ~EGLHeadlessBackend() override;
    EGLHeadlessBackend(const EGLHeadlessBackend&) = delete;
    EGLHeadlessBackend& operator=(const EGLHeadlessBackend&) = delete;

    [[nodiscard]] const char* getName() const override { return "headless"; }
    [[nodiscard]] Renderer& getRenderer() override;
    [[nodiscard]] Size getFramebufferSize() const override;
    void pollEvents(BackendListener* listener) override;
    void present() override;
    [[nodiscard]] bool isRealTime() const override { return false; }
    // Makes this context current again after other GL code (another library's) took over.
    bool makeCurrent();

private:
    EGLHeadlessBackend() = default;
    bool init(int width, int height);
    bool createFramebuffer();

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _stencilBuffer = 0;
    std::unique_ptr<GLRenderer> _renderer;
};

}  // namespace engine
