/*
 * Draws a sprite frame stretched to the node's content size as up to nine quads. The create
 * functions all end in initWithSpriteFrame(), which stores the cap insets and takes the frame.
 * Insets are kept as the caller's centre rectangle and resolved against the current frame by
 * effectiveInsets(), both when drawing and when a single side is changed. Nothing is cached
 * between draws, so a new frame, size or inset shows at the next one.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite::~Scale9Sprite() {
    if (_frame) _frame->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        logError("9-slice sprite: no picture %s", file.c_str());
        return nullptr;
    }
    // Wraps the whole picture in a frame, so both kinds of source share one path from here.
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(tex, Rect(Vec2::ZERO, tex->getContentSize())), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        logError("9-slice sprite: no sprite frame");
        return nullptr;
    }
    return createWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("9-slice sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init() || !frame) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _capInsets = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null is ignored, so a frame once set is never cleared, only replaced.
    if (!frame || frame == _frame) return;
    frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
    // Resets the node to the frame's natural size, so a preferred size has to be set after the
    // frame.
    setContentSize(frame->getRect().size);
}

Size Scale9Sprite::getOriginalSize() const {
    return _frame ? _frame->getRect().size : Size::ZERO;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
}

void Scale9Sprite::setInsetLeft(float v) {
    // Starts from the resolved insets, so the other three sides keep what they currently show even
    // if no rectangle was set. With a 30 by 30 frame and an empty rectangle each inset is 10; a
    // left inset of 5 stores {5, 10, 15, 10}.
    const Insets in = effectiveInsets();
    const Size s = getOriginalSize();
    _capInsets = {v, in.top, s.width - v - in.right, s.height - in.top - in.bottom};
}
void Scale9Sprite::setInsetRight(float v) {
    const Insets in = effectiveInsets();
    const Size s = getOriginalSize();
    _capInsets = {in.left, in.top, s.width - in.left - v, s.height - in.top - in.bottom};
}
void Scale9Sprite::setInsetTop(float v) {
    const Insets in = effectiveInsets();
    const Size s = getOriginalSize();
    _capInsets = {in.left, v, s.width - in.left - in.right, s.height - v - in.bottom};
}
void Scale9Sprite::setInsetBottom(float v) {
    const Insets in = effectiveInsets();
    const Size s = getOriginalSize();
    _capInsets = {in.left, in.top, s.width - in.left - in.right, s.height - in.top - v};
}

Scale9Sprite::Insets Scale9Sprite::effectiveInsets() const {
    const Size s = getOriginalSize();
    Rect c = _capInsets;
    // One dimension at zero or below is enough to bring back the thirds on both axes, whatever the
    // origin says.
    if (c.size.width <= 0.f || c.size.height <= 0.f) {
        c = {s.width / 3.f, s.height / 3.f, s.width / 3.f, s.height / 3.f};
    }
    Insets in;
    in.left = std::clamp(c.origin.x, 0.f, s.width);
    in.top = std::clamp(c.origin.y, 0.f, s.height);
    // Left and top are settled first, and the opposite side gets at most what remains, so a pair
    // never exceeds the frame. In a 30 wide frame, a rectangle at x 25 with width 20 gives left 25
    // and right -15, which is raised to 0. The upper limit cannot be negative because left is
    // already at most the width.
    in.right = std::clamp(s.width - c.origin.x - c.size.width, 0.f, s.width - in.left);
    in.bottom = std::clamp(s.height - c.origin.y - c.size.height, 0.f, s.height - in.top);
    return in;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    if (!_frame) return;
    const Size content = getContentSize();
    if (content.width <= 0.f || content.height <= 0.f) return;
    const Size src = getOriginalSize();
    // The two axes shrink independently. With insets of 10 and 10 and a content width of 16, fx is
    // 0.8, each corner is 8 wide and the middle column vanishes. Dividing is fine because the sum
    // is then larger than a positive content size.
    const Insets in = effectiveInsets();
    // Corners shrink together (never stretch) when two do not fit.
    const float fx =
        in.left + in.right > content.width ? content.width / (in.left + in.right) : 1.f;
    const float fy =
        in.top + in.bottom > content.height ? content.height / (in.top + in.bottom) : 1.f;
    // Columns and rows in node space (y up) and in frame pixels (v down from the top).
    const float xs[4] = {0.f, in.left * fx, content.width - in.right * fx, content.width};
    // Not multiplied by fx: a shrunken corner still shows all of its source pixels, scaled down
    // instead of cropped.
    const float us[4] = {0.f, in.left, src.width - in.right, src.width};
    const float ys[4] = {0.f, in.bottom * fy, content.height - in.top * fy, content.height};
    const float vs[4] = {src.height, src.height - in.bottom, in.top, 0.f};
    const Color4B color{getDisplayedColor(), getDisplayedOpacity()};
    Quad quads[9];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !_centreDrawn) continue;
            // Columns or rows without extent come from zero insets or from corners that use up the
            // whole content.
            if (xs[col + 1] - xs[col] <= 0.f || ys[row + 1] - ys[row] <= 0.f) continue;
            // Row 0 is the bottom row, so its upper edge in the frame is the next entry of vs. For
            // a 30 high frame with insets of 10, vs is 30, 20, 10, 0 and row 0 reads from 20 with
            // height 10.
            const Rect sub(us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]);
            // A part can have room on screen but no source pixels, for instance when the centre
            // rectangle starts at the frame's right edge.
            if (sub.size.width <= 0.f || sub.size.height <= 0.f) continue;
            const Rect local(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            quads[n++] = buildQuad(transform, local, _frame->texCornersOf(sub), color);
        }
    }
    // Only the n quads that were filled are passed on, since skipped parts leave no gaps in the
    // array.
    renderer.drawQuads({_frame->getTexture(), _blend, nullptr}, quads, static_cast<size_t>(n));
}

}  // namespace engine
