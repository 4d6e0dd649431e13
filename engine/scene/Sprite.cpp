/*
 * Draws one sprite frame as a textured quad or as a triangle fan along the frame's outline. The
 * create, init, texture and rectangle calls all turn their input into a SpriteFrame and end in
 * setSpriteFrame(SpriteFrame*), the one place that swaps the retained frame and resets the content
 * size. Position, texture corners and colour are worked out again at each draw from the current
 * frame, flips, content size and displayed colour, so setters need not refresh anything. One
 * switch, g_tightDrawing, is shared by all sprites and chooses between the two ways of drawing.
 */
#include "engine/scene/Sprite.h"

#include <vector>

#include "engine/render/DrawState.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::~Sprite() {
    if (_frame) _frame->release();
    if (_program) _program->release();
}

Sprite* Sprite::create() {
    return createWith<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        logError("sprite: no picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(tex);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        logError("sprite: no picture %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(tex, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logError("sprite: no texture");
        return nullptr;
    }
    // The rectangle starts at the picture's top-left corner and spans its content size, so the
    // frame shows the whole texture.
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("sprite: no sprite frame");
        return nullptr;
    }
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// The anchor is set here, before any frame arrives, so a sprite made empty and one made with a
// picture are both placed by their middle.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// The frame is made before init() runs. If none can be made, the init fails and the sprite is left
// without a picture.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init() || !frame) return false;
    setSpriteFrame(frame);
    return true;
}

// Setting the frame already shown returns early, so a content size the caller changed is kept. A
// different frame resets it to that frame's untrimmed size, and null resets it to zero. The new
// frame is retained before the old one is released, so letting go of the old one cannot take the
// new one with it.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == _frame) return;
    if (frame) frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("sprite: no sprite frame named \"%s\"; keeping the current one", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        // Going through the frame setter also drops the content size to zero; with no frame, draw
        // returns at once.
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    // When the current frame already covers the whole texture, no new frame is made and the
    // content size stays as it is.
    if (_frame && _frame->getTexture() == texture &&
        _frame->getRect() == Rect(Vec2::ZERO, texture->getContentSize())) {
        return;
    }
    setSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* tex = TextureCache::getInstance().addImage(file);
    if (!tex) {
        logError("sprite: no picture %s; keeping the current texture", file.c_str());
        return;
    }
    setTexture(tex);
}

Texture2D* Sprite::getTexture() const {
    return _frame ? _frame->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture2D* tex = getTexture();
    if (!tex) return;
    // If no frame can be made for the rectangle, the current one stays. Otherwise the content size
    // becomes that of the new frame.
    if (SpriteFrame* f = SpriteFrame::createWithTexture(tex, rect)) setSpriteFrame(f);
}

Rect Sprite::getTextureRect() const {
    return _frame ? _frame->getRect() : Rect::ZERO;
}

void Sprite::setFlippedX(bool flipped) {
    _flippedX = flipped;
}
void Sprite::setFlippedY(bool flipped) {
    _flippedY = flipped;
}

// Retains before releasing, as setSpriteFrame does, and accepts null on either side. The uniform
// values are left untouched.
void Sprite::setGLProgram(GLProgram* program) {
    if (program == _program) return;
    if (program) program->retain();
    if (_program) _program->release();
    _program = program;
}

// The frame's offset runs from the centre of the untrimmed picture to the centre of the trimmed
// one. For an original of 100x80 trimmed to 60x40 with offset (10, -5), x is 20 + 10 = 30 and y is
// 20 - 5 = 15. A content size of 200x80 then doubles x and width only, giving (60, 15, 120, 40).
Rect Sprite::getQuadRect() const {
    if (!_frame) return Rect::ZERO;
    const Size orig = _frame->getOriginalSize();
    const Size trimmed = _frame->getRect().size;
    Vec2 offset = _frame->getOffset();
    // A flip mirrors about the untrimmed picture's centre, so the offset changes sign: in the
    // example above x becomes 20 - 10 = 10. The picture itself is mirrored in getTexCorners; the
    // two must agree.
    if (_flippedX) offset.x = -offset.x;
    if (_flippedY) offset.y = -offset.y;
    // The trimmed picture sits where it was in the untrimmed one; the content size may differ
    // from the original when a caller changed it, so scale to it.
    const Size content = getContentSize();
    // An empty original size would divide by zero, so it scales by 1.
    const float sx = orig.width > 0 ? content.width / orig.width : 1.f;
    const float sy = orig.height > 0 ? content.height / orig.height : 1.f;
    const float x = (orig.width - trimmed.width) * 0.5f + offset.x;
    const float y = (orig.height - trimmed.height) * 0.5f + offset.y;
    return {x * sx, y * sy, trimmed.width * sx, trimmed.height * sy};
}

TexCorners Sprite::getTexCorners() const {
    if (!_frame) return {};
    TexCorners t = _frame->texCorners();
    // The flips are separate swaps and combine in either order: with both set, each corner trades
    // places with the one diagonally opposite, a half turn.
    if (_flippedX) {
        std::swap(t.bl, t.br);
        std::swap(t.tl, t.tr);
    }
    if (_flippedY) {
        std::swap(t.bl, t.tl);
        std::swap(t.br, t.tr);
    }
    return t;
}

Color4B Sprite::getVertexColor() const {
    return {getDisplayedColor(), getDisplayedOpacity()};
}

namespace {
// Read at each draw, so a change applies from the next sprite drawn.
bool g_tightDrawing = true;
}  // namespace

void Sprite::setTightDrawing(bool on) {
    g_tightDrawing = on;
}

bool Sprite::isTightDrawing() {
    return g_tightDrawing;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    if (!_frame) return;
    DrawState state{_frame->getTexture(), _blend, _program, &_uniforms};
    if (g_tightDrawing) {
        // An opaque picture at full opacity covers what is under it anyway: no blending.
        if (_frame->isOpaque() && _blend == BlendFunc::ALPHA_NON_PREMULTIPLIED &&
            getDisplayedOpacity() == 255) {
            // Only the local state changes: _blend is kept, and the sprite blends again once its
            // opacity falls below 255. Other blend functions are left alone because their result
            // may depend on what lies beneath.
            state.blend = BlendFunc::DISABLE;
        }
        // Rotated frames fall through to the quad, because drawOutline maps picture pixels
        // straight onto the texture without turning them.
        if (!_frame->getOutline().empty() && !_frame->isRotated()) {
            drawOutline(renderer, transform, state);
            return;
        }
    }
    const Quad q = buildQuad(transform, getQuadRect(), getTexCorners(), getVertexColor());
    renderer.drawQuads(state, &q, 1);
}

// Needs a frame that is not rotated and has an outline; draw checks both before calling.
void Sprite::drawOutline(Renderer& renderer, const AffineTransform& transform,
                         const DrawState& state) {
    // The outline's points, from the picture's pixels onto the quad (flips applied), as a fan.
    thread_local std::vector<Vertex> vertices;
    // Both buffers keep their capacity between calls, so drawing many outlines does not allocate
    // each time. They are cleared below before use, and each thread has its own.
    thread_local std::vector<uint16_t> indices;
    const std::vector<Vec2>& outline = _frame->getOutline();
    const Rect quad = getQuadRect();
    const Rect& pixels = _frame->getRect();
    const Size tex = _frame->getTexture()->getContentSize();
    const float iw = tex.width > 0 ? 1.f / tex.width : 0.f;
    const float ih = tex.height > 0 ? 1.f / tex.height : 0.f;
    const float fw = pixels.size.width > 0 ? 1.f / pixels.size.width : 0.f;
    const float fh = pixels.size.height > 0 ? 1.f / pixels.size.height : 0.f;
    const Color4B color = getVertexColor();
    vertices.clear();
    indices.clear();
    for (const Vec2& p : outline) {
        float u = p.x * fw, v = p.y * fh;  // 0..1 across, 0..1 down the picture
        // Only the position is flipped. The texture coordinates below still use the unflipped
        // point, and that is what mirrors the picture.
        if (_flippedX) u = 1.f - u;
        if (_flippedY) v = 1.f - v;
        // Outline points count down from the top while node space counts up, hence 1 - v. With the
        // quad (30, 15, 60, 40), the point (15, 10) has u = v = 0.25 and lands at (45, 45).
        const Vec2 local{quad.origin.x + u * quad.size.width,
                         quad.origin.y + (1.f - v) * quad.size.height};
        vertices.push_back({transform.apply(local),
                            color,
                            {(pixels.origin.x + p.x) * iw, (pixels.origin.y + p.y) * ih}});
    }
    // Five points give the triangles (0,1,2), (0,2,3) and (0,3,4); fewer than three give none. The
    // fan fits the shape only if its first point sees all the others, as in a convex outline.
    // Writing i + 1 < size keeps the unsigned count from wrapping at zero.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
    renderer.drawTriangles(state, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
