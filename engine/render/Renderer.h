#pragma once

namespace engine {

// The seam between the scene graph and whatever draws it. The director calls beginFrame(), visits
// the running scene (nodes call into the renderer from draw()), then endFrame(). Backends extend
// this with the drawing commands they accept.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
