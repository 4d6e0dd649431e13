/*
 * Checks a picture's rectangle against its texture, then turns upright picture coordinates into
 * texture coordinates on the sheet. A successful init takes one reference on the texture, which
 * the destructor gives back. texCornersOf holds the rotation arithmetic and reads the texture's
 * size unguarded, so it needs a frame whose init succeeded.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createWith<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        logError("sprite frame: no texture");
        return false;
    }
    // Extent on the sheet: a rotated picture 30 wide and 50 high covers 50 x 30 there.
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    const Size tex = texture->getContentSize();
    // Half a pixel of slack at the far edges absorbs fractional sizes: on a 256 wide texture a
    // right edge of 256.4 passes and 257 is refused.
    if (rect.origin.x < 0 || rect.origin.y < 0 || rect.size.width < 0 || rect.size.height < 0 ||
        rect.origin.x + w > tex.width + 0.5f || rect.origin.y + h > tex.height + 0.5f) {
        logError("sprite frame: rectangle (%g,%g %gx%g) lies outside its %gx%g texture",
                 rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, tex.width,
                 tex.height);
        return false;
    }
    // Retained after the last failing return, so a refused frame holds no reference and the
    // destructor finds a null _texture.
    texture->retain();
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    // An original size without positive width and height falls back to the trimmed size.
    _originalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

bool SpriteFrame::setOutline(std::vector<Vec2> points) {
    if (points.empty()) {
        _outline.clear();
        return true;
    }
    if (points.size() < 3) return false;
    for (const Vec2& p : points) {
        // Written as a negation so that NaN coordinates are refused too; a refusal leaves the
        // former outline in place.
        if (!(p.x >= 0.f && p.y >= 0.f && p.x <= _rect.size.width && p.y <= _rect.size.height))
            return false;
    }
    _outline = std::move(points);
    return true;
}

TexCorners SpriteFrame::texCorners() const {
    return texCornersOf(Rect(Vec2::ZERO, _rect.size));
}

TexCorners SpriteFrame::texCornersOf(const Rect& sub) const {
    const Size tex = _texture->getContentSize();
    const float iw = tex.width > 0 ? 1.f / tex.width : 0.f;
    const float ih = tex.height > 0 ? 1.f / tex.height : 0.f;
    // Upright point (u right, v down) of the picture -> sheet pixel.
    auto sheet = [&](float u, float v) -> Vec2 {
        // Rotated example: with origin (10,20) and a 30 x 50 picture, the upright top left (0,0)
        // lands on sheet pixel (60,20), the top right (30,0) on (60,50).
        if (!_rotated) return {(_rect.origin.x + u) * iw, (_rect.origin.y + v) * ih};
        // Turned clockwise: the picture's top edge runs down the region's right edge.
        return {(_rect.origin.x + _rect.size.height - v) * iw, (_rect.origin.y + u) * ih};
    };
    const float u0 = sub.origin.x, u1 = sub.origin.x + sub.size.width;
    const float v0 = sub.origin.y, v1 = sub.origin.y + sub.size.height;
    return {sheet(u0, v1), sheet(u1, v1), sheet(u0, v0), sheet(u1, v0)};
}

}  // namespace engine
