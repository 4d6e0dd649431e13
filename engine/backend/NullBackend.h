/*
 * Lets the frame loop run without a platform by pairing a fixed size with a renderer that draws
 * nothing.
 */
#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/NullRenderer.h"

namespace engine {

// No window and no GL: frames run their logic only.
class NullBackend : public Backend {
public:
    NullBackend(int width, int height);

    [[nodiscard]] const char* getName() const override { return "null"; }
    [[nodiscard]] Renderer& getRenderer() override { return _renderer; }
    [[nodiscard]] Size getFramebufferSize() const override { return _size; }
    // The listener is not called, so no touch, key, resize or quit comes from here.
    void pollEvents(BackendListener*) override {}
    void present() override {}
    [[nodiscard]] bool isRealTime() const override { return false; }

private:
    Size _size;
    NullRenderer _renderer;
};

}  // namespace engine
