/*
 * Declares a solid rectangle whose colour, opacity and size live in the Node base and are changed
 * through its setters; only the blend function is stored here.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (its alpha is the layer's opacity).
class LayerColor : public Layer {
public:
    LayerColor() = default;

    // Window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    // Going through setContentSize also marks the transform stale, which matters because the
    // anchor offset is a fraction of the size.
    void changeWidth(float w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(float h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // Expects colour not multiplied by alpha; draw() replaces this value with no blending at full
    // opacity.
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
