/*
 * Shows part of a sprite by turning a percentage into a shape in the unit square and drawing that
 * shape with the sprite's texture. The setters only store clamped values; shapePoints() works the
 * outline out afresh from them, and draw() maps it onto the sprite's quad and splits it into
 * triangles. The sprite is retained but not added as a child, so it serves purely as the source of
 * frame, colour, blend and shader settings. The point order from shapePoints() is a contract with
 * the index lists in draw().
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Where the ray from `c` at `angle` (clockwise from straight up) leaves the unit square.
Vec2 edgePoint(const Vec2& c, float angle) {
    // The ray is followed to each side it heads for, and the smallest distance wins. From (0.5,
    // 0.5) at angle 0 the direction is (0, 1), t is 0.5 and the result (0.5, 1). The 1e-6 limits
    // avoid dividing by almost zero; a unit direction has at least one component well above them,
    // so t is always replaced. The final clamp absorbs rounding.
    const Vec2 d{std::sin(angle), std::cos(angle)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return {std::clamp(c.x + d.x * t, 0.f, 1.f), std::clamp(c.y + d.y * t, 0.f, 1.f)};
}

float angleOf(const Vec2& c, const Vec2& p) {
    // Passing x before y measures clockwise from straight up instead of counter-clockwise from the
    // right. From the centre, corner (0, 0) gives -135 degrees, which becomes 225.
    float a = std::atan2(p.x - c.x, p.y - c.y);
    if (a < 0.f) a += kTwoPi;
    return a;
}

}  // namespace

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        logError("progress timer: no sprite");
        return nullptr;
    }
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    // The new sprite is retained before the old one is released, so it survives even if the old
    // one held the last other reference to it.
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN would pass through clamp unchanged and spoil the shape, so non-finite input leaves the
    // previous percentage in place.
    if (!std::isfinite(percentage)) return;
    _percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    _midpoint = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

std::vector<Vec2> ProgressTimer::shapePoints() const {
    const float alpha = _percentage / 100.f;
    std::vector<Vec2> pts;
    if (_type == Type::BAR) {
        Vec2 lo, hi;
        for (int axis = 0; axis < 2; ++axis) {
            const float rate = axis == 0 ? _barChangeRate.x : _barChangeRate.y;
            const float mid = axis == 0 ? _midpoint.x : _midpoint.y;
            // Rate 0 keeps the axis at full extent and rate 1 makes it follow the percentage. At
            // 25% with rate 1 the extent is 0.25; a midpoint of 0.5 then starts it at 0.375 and
            // ends it at 0.625, while a midpoint of 0 gives 0 to 0.25, or 0.75 to 1 when reversed.
            const float extent = 1.f - rate * (1.f - alpha);
            float start = mid * (1.f - extent);
            if (_reverse) start = (1.f - mid) * (1.f - extent);
            (axis == 0 ? lo.x : lo.y) = start;
            (axis == 0 ? hi.x : hi.y) = start + extent;
        }
        if (hi.x <= lo.x || hi.y <= lo.y) return pts;
        return {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
    }
    if (alpha <= 0.f) return pts;
    const Vec2 c = _midpoint;
    const float sweep = alpha * kTwoPi;
    // Clockwise from twelve o'clock; reversed runs counter-clockwise.
    auto point = [&](float a) { return edgePoint(c, _reverse ? kTwoPi - a : a); };
    // The fan's centre comes first, then the twelve o'clock edge point. At 25% around the middle
    // the full list is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
    pts.push_back(c);
    pts.push_back(point(0.f));
    const Vec2 corners[4] = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}};
    float cornerAngles[4];
    for (int i = 0; i < 4; ++i) {
        float a = angleOf(c, corners[i]);
        // Mirrors the angle so that corners are measured in the direction of travel; a corner at 0
        // would turn into a full circle, which the next line wraps back to 0.
        if (_reverse) a = kTwoPi - a;
        if (a >= kTwoPi) a -= kTwoPi;
        cornerAngles[i] = a;
    }
    std::vector<std::pair<float, Vec2>> passed;
    for (int i = 0; i < 4; ++i) {
        // Strict on both ends: a corner at 0 or exactly at the sweep already coincides with the
        // first or last edge point.
        if (cornerAngles[i] > 0.f && cornerAngles[i] < sweep)
            passed.push_back({cornerAngles[i], corners[i]});
    }
    // Reversing makes the corner angles run downwards, and the fan needs its outline in sweep
    // order or its triangles would overlap.
    std::sort(passed.begin(), passed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : passed) pts.push_back(p.second);
    pts.push_back(point(std::min(sweep, kTwoPi)));
    return pts;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    if (!_sprite || !_sprite->getSpriteFrame()) return;
    const std::vector<Vec2> pts = shapePoints();
    if (pts.size() < 3) return;
    // Drawn over the sprite's quad (a trimmed frame covers part of the content).
    const Rect quad = _sprite->getQuadRect();
    const Size content = getContentSize();
    const Size spriteContent = _sprite->getContentSize();
    // The quad rectangle is in the sprite's own units, so it is rescaled in case this node was
    // given another content size.
    const float sx = spriteContent.width > 0 ? content.width / spriteContent.width : 1.f;
    const float sy = spriteContent.height > 0 ? content.height / spriteContent.height : 1.f;
    const TexCorners tex = _sprite->getTexCorners();
    const Color3B sc = _sprite->getDisplayedColor();
    const Color3B nc = getDisplayedColor();
    const Color4B color{
        static_cast<uint8_t>(sc.r * nc.r / 255), static_cast<uint8_t>(sc.g * nc.g / 255),
        static_cast<uint8_t>(sc.b * nc.b / 255),
        static_cast<uint8_t>(_sprite->getDisplayedOpacity() * getDisplayedOpacity() / 255)};
    std::vector<Vertex> verts;
    verts.reserve(pts.size());
    for (const Vec2& p : pts) {
        const Vec2 local{(quad.origin.x + p.x * quad.size.width) * sx,
                         (quad.origin.y + p.y * quad.size.height) * sy};
        // The same (s, t) point picks both position and texture coordinate, so the picture is
        // uncovered in place, not squeezed.
        verts.push_back({transform.apply(local), color, tex.at(p.x, p.y)});
    }
    std::vector<uint16_t> indices;
    if (_type == Type::BAR) {
        indices = {0, 1, 2, 2, 1, 3};
    } else {
        // Each neighbouring pair of outline points forms a triangle with point 0, so four points
        // give (0, 1, 2) and (0, 2, 3).
        for (size_t i = 1; i + 1 < verts.size(); ++i) {
            indices.insert(indices.end(),
                           {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
        }
    }
    renderer.drawTriangles({_sprite->getTexture(), _sprite->getBlendFunc(), _sprite->getGLProgram(),
                            &_sprite->getUniformValues()},
                           verts.data(), verts.size(), indices.data(), indices.size());
}

}  // namespace engine
