#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class RenderTexture;
}

// A sprite that shows its own children, rendered into a texture once per frame, so the
// whole group can be drawn through one effect.
class PostRenderSprite : public engine::Sprite {
public:
    // A width or height of 0 or less means the visible size of the window.
    static PostRenderSprite* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    [[nodiscard]] engine::RenderTexture* getRenderTexture() const { return _renderTexture; }

private:
    engine::RenderTexture* _renderTexture = nullptr;  // child, hidden
    bool _capturing = false;
};
