#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A widget that holds others: an optional solid background and clipping of its children to
// its rectangle (drawing and touches alike).
class Layout : public Widget {
public:
    // NONE draws nothing behind the children; SOLID fills the rectangle with the colour.
    enum class BackGroundColorType { NONE, SOLID };

    // An empty layout: no background, no clipping, no size.
    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { _backGroundColorType = type; }
    [[nodiscard]] BackGroundColorType getBackGroundColorType() const {
        return _backGroundColorType;
    }
    // Multiplied by the node's displayed color when drawn, so white shows that tint unchanged.
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    [[nodiscard]] const Color3B& getBackGroundColor() const { return _backGroundColor; }
    // The background's own opacity, 0..255, on top of the node's.
    void setBackGroundColorOpacity(uint8_t opacity) { _backGroundColorOpacity = opacity; }
    [[nodiscard]] uint8_t getBackGroundColorOpacity() const { return _backGroundColorOpacity; }

    // Children outside the rectangle are cut off, in drawing and in hit-testing of touches.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    // Overrides the base query, so code that holds a plain Widget can ask whether it clips.
    [[nodiscard]] bool isClippingEnabled() const override { return _clippingEnabled; }

    // Draws the background, then the children inside the clip when it is on.
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // With NONE, draw returns at once, and the color and opacity below have no effect.
    BackGroundColorType _backGroundColorType = BackGroundColorType::NONE;
    Color3B _backGroundColor{255, 255, 255};
    uint8_t _backGroundColorOpacity = 255;
    bool _clippingEnabled = false;
};

}  // namespace ui
}  // namespace engine
