/*
 * Redirects the renderer into a texture and shows the result through a sprite child. begin() and
 * end() push and pop the render target, and _begun keeps those calls paired. render() and
 * saveToFile() join a pass that is already open or open one just for themselves. The renderer is
 * looked up on each call and not stored.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCaptureWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture::~RenderTexture() {
    if (_texture) _texture->release();
}

RenderTexture* RenderTexture::create(int width, int height) {
    return createWith<RenderTexture>(
        [&](RenderTexture* r) { return r->initWithSize(width, height); });
}

RenderTexture* RenderTexture::createForScreen(int width, int height) {
    float scale = 1.f;
    if (const Renderer* r = getCurrentRenderer()) {
        const float design = r->getDesignSize().width;
        // A viewport 1920 wide over a design width of 960 gives 2 pixels per unit. The limits keep
        // it from dropping below one pixel per unit or growing the texture beyond four times each
        // way.
        if (design > 0.f) scale = std::clamp(r->getViewport().size.width / design, 1.f, 4.f);
    }
    return createWith<RenderTexture>(
        [&](RenderTexture* r) { return r->initWithSize(width, height, scale); });
}

bool RenderTexture::initWithSize(int width, int height, float pixelsPerUnit) {
    if (!Node::init()) return false;
    const auto pixels = [&](int units) {
        // Rounds up so a fractional scale still covers the last unit: 101 units at 1.5 need 152
        // pixels.
        return static_cast<int>(std::ceil(static_cast<float>(units) * pixelsPerUnit));
    };
    Texture2D* tex = Texture2D::createRenderTarget(pixels(width), pixels(height), pixelsPerUnit);
    if (!tex) return false;
    // Retained as soon as it exists, so the destructor's release is balanced even when creating
    // the sprite fails below.
    tex->retain();
    _texture = tex;
    _sprite = Sprite::createWithTexture(tex);
    if (!_sprite) return false;
    _sprite->setFlippedY(true);
    _sprite->setScale(1.f / pixelsPerUnit);
    addChild(_sprite);
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Must follow setContentSize(), as the centre is computed from it.
    _sprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    return true;
}

Renderer* RenderTexture::renderer() const {
    return getCurrentRenderer();
}

void RenderTexture::begin() {
    Renderer* r = renderer();
    // A repeated begin is ignored; a second push would be left without a matching pop.
    if (!r || _begun) return;
    r->pushRenderTarget(_texture, nullptr);
    _begun = true;
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    Renderer* r = renderer();
    if (!r || _begun) return;
    const Color4F c{red, green, blue, alpha};
    r->pushRenderTarget(_texture, &c);
    _begun = true;
}

void RenderTexture::end() {
    Renderer* r = renderer();
    if (!r || !_begun) return;
    r->popRenderTarget();
    _begun = false;
}

void RenderTexture::clear(float red, float green, float blue, float alpha) {
    // Opens and closes a pass of its own, so it takes effect only outside begin() and end().
    if (_begun) return;
    beginWithClear(red, green, blue, alpha);
    end();
}

void RenderTexture::render(Node* node) {
    Renderer* r = renderer();
    if (!r || !node) return;
    const bool own = !_begun;
    if (own) begin();
    // Starting from identity leaves out the transforms of the node's parents.
    node->visit(*r, AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    if (own) end();
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* r = renderer();
    if (!r || !r->hasPixels()) {
        logError("render texture: no renderer with pixels to save %s", path.c_str());
        return false;
    }
    const bool own = !_begun;
    // The texture has to be the current target while its pixels are read.
    if (own) begin();
    std::vector<uint8_t> pixels;
    const bool read =
        r->readPixels(0, 0, _texture->getPixelsWide(), _texture->getPixelsHigh(), pixels);
    // Ends the pass before the result is checked, so the previous target is restored on failure
    // too.
    if (own) end();
    if (!read) {
        logError("render texture: cannot read back pixels for %s", path.c_str());
        return false;
    }
    return ScreenCaptureWriter::writeBottomUpRGBA(path, _texture->getPixelsWide(),
                                                  _texture->getPixelsHigh(), pixels);
}

}  // namespace engine
