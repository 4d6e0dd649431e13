#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs: covers the window (design size), positioned by its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // What the frame is cleared to before the scene draws: a scene with a plain background
    // sets its colour here instead of covering the screen with it, which costs every pixel once
    // more in the rasterizer.
    void setClearColor(const Color4F& color) { _clearColor = color; }
    [[nodiscard]] const Color4F& getClearColor() const { return _clearColor; }

private:
    Color4F _clearColor{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
