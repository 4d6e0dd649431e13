#pragma once

#include "engine/math/Size.h"

namespace engine {

class BackendListener;
class Renderer;

// Where frames go: a window, an offscreen GL context or nowhere. Each backend owns its
// renderer and is the only code that knows its platform.
class Backend {
public:
    virtual ~Backend() = default;

    [[nodiscard]] virtual const char* getName() const = 0;
    // Owned by the backend; lives as long as it.
    [[nodiscard]] virtual Renderer& getRenderer() = 0;
    // Size of the drawable in pixels.
    [[nodiscard]] virtual Size getFramebufferSize() const = 0;
    // Delivers pending platform events; the listener may be null (events are dropped).
    virtual void pollEvents(BackendListener* listener) = 0;
    // Shows the finished frame (a window swaps; offscreen backends wait for the GPU).
    virtual void present() = 0;
    // Whether frames should be paced to real time (a window) or run as fast as possible.
    [[nodiscard]] virtual bool isRealTime() const = 0;
};

}  // namespace engine
