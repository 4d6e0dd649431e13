/*
 * Draws a rectangle of the content size in one colour. Creation ends in initWithColor(), which
 * splits the colour into the node's colour and opacity; draw() builds the quad afresh from the
 * displayed values, so later changes to them need no extra step.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/CurrentDesignSize.h"
#include "engine/base/Ref.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = getCurrentDesignSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>(
        [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    const Size win = getCurrentDesignSize();
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Set after Layer::init(), so that the requested size replaces any size given there.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    const Size s = getContentSize();
    if (s.width <= 0.f || s.height <= 0.f) return;
    const Quad q = buildQuad(transform, Rect(Vec2::ZERO, s), kFullTexture,
                             {getDisplayedColor(), getDisplayedOpacity()});
    // Fully opaque, blending gives the colour itself: the rasterizer need not read what is under.
    BlendFunc blend = _blend;
    // At 255 the source weighs 255/255 = 1 and what is under it 0; at 254 a little still shows
    // through, so blending stays on. Only the local copy changes, since the opacity may be lower
    // at the next draw.
    if (getDisplayedOpacity() == 255 && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)
        blend = BlendFunc::DISABLE;
    renderer.drawQuads({nullptr, blend, nullptr}, &q, 1);
}

}  // namespace engine
