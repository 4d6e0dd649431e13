/*
 * Draws a container's solid background and, with clipping on, masks the container and its children
 * to its rectangle through the stencil. Both the mask and the background are quads of the content
 * size, built by the same helper.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {

// Each corner is transformed on its own, so a rotated or skewed layout keeps its true outline.
Quad rectQuad(const AffineTransform& t, const Size& size, Color4B color) {
    Quad q;
    q.bl = {t.apply({0.f, 0.f}), color, {0.f, 1.f}};
    q.br = {t.apply({size.width, 0.f}), color, {1.f, 1.f}};
    q.tl = {t.apply({0.f, size.height}), color, {0.f, 0.f}};
    q.tr = {t.apply({size.width, size.height}), color, {1.f, 0.f}};
    return q;
}

}  // namespace

Layout* Layout::create() {
    return createWith<Layout>();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform,
                   uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Needed for the stencil only; Widget::visit gets the parent's transform, as in the unclipped
    // path.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    const Quad stencil = rectQuad(world, getContentSize(), {255, 255, 255, 255});
    // The order matters: the quad drawn before beginStencilContent forms the mask, and what
    // follows is limited by it until endStencil.
    renderer.beginStencil(1.f, false);
    renderer.drawQuads({}, &stencil, 1);
    renderer.beginStencilContent();
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer.endStencil();
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    if (_backGroundColorType != BackGroundColorType::SOLID) return;
    // Multiplied before dividing, as integers: opacities 128 and 128 give 64.
    const auto alpha = static_cast<uint8_t>(_backGroundColorOpacity * getDisplayedOpacity() / 255);
    const Color3B& tint = getDisplayedColor();
    const Color4B color{static_cast<uint8_t>(_backGroundColor.r * tint.r / 255),
                        static_cast<uint8_t>(_backGroundColor.g * tint.g / 255),
                        static_cast<uint8_t>(_backGroundColor.b * tint.b / 255), alpha};
    const Quad q = rectQuad(transform, getContentSize(), color);
    renderer.drawQuads({}, &q, 1);
}

}  // namespace engine::ui
