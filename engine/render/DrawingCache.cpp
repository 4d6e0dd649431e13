#include "engine/render/DrawingCache.h"

#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawState.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Larger drawings are rare and would hold much memory for little gain.
constexpr int kMaxSide = 2048;
// Fractions of a pixel closer than this count as the same place.
constexpr double kSamePhase = 1e-3;
// A drawing this many draws in one place has stopped (a finger resting on a list has not).
constexpr int kRestingDraws = 6;
// Repaints for a new fraction of a pixel, over all caches, in one frame.
constexpr int kRefinementsPerFrame = 2;

struct RefinementBudget {
    const Renderer* renderer = nullptr;
    uint64_t frame = 0;
    int used = 0;
};

bool takeRefinement(const Renderer& renderer) {
    static RefinementBudget budget;
    if (budget.renderer != &renderer || budget.frame != renderer.getFrameCount()) {
        budget = {&renderer, renderer.getFrameCount(), 0};
    }
    if (budget.used >= kRefinementsPerFrame) return false;
    ++budget.used;
    return true;
}

bool samePhase(double a, double b) {
    const double d = a - b;
    return std::fabs(d - std::round(d)) < kSamePhase;
}

bool sameScale(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::fabs(b);
}

}  // namespace

DrawingCache::~DrawingCache() {
    release();
}

void DrawingCache::release() {
    if (_texture) _texture->release();
    _texture = nullptr;
    _valid = false;
}

bool DrawingCache::draw(Renderer& renderer, const AffineTransform& t, const Rect& bounds,
                        const Paint& paint) {
    if (renderer.isDrawingToTarget() || renderer.isStencilInUse()) return false;
    if (t.b != 0.f || t.c != 0.f || t.a <= 0.f || t.d <= 0.f) return false;
    const Size& design = renderer.getDesignSize();
    const Rect& vp = renderer.getViewport();
    if (design.width <= 0.f || design.height <= 0.f) return false;
    if (bounds.size.width <= 0.f || bounds.size.height <= 0.f) return true;  // nothing to show
    const double sx = vp.size.width / design.width;
    const double sy = vp.size.height / design.height;
    const Placement at{vp.origin.x + t.tx * sx, vp.origin.y + t.ty * sy, t.a * sx, t.d * sy};

    const double x0 = at.originX + at.scaleX * bounds.getMinX();
    const double x1 = at.originX + at.scaleX * bounds.getMaxX();
    const double y0 = at.originY + at.scaleY * bounds.getMinY();
    const double y1 = at.originY + at.scaleY * bounds.getMaxY();
    const Size& fb = renderer.getFramebufferSize();
    if (x1 < 0.0 || y1 < 0.0 || x0 > fb.width || y0 > fb.height) return true;  // off the screen
    if (x1 - x0 > kMaxSide || y1 - y0 > kMaxSide) return false;

    _drawsAtRest = at.originX == _lastOriginX && at.originY == _lastOriginY ? _drawsAtRest + 1 : 0;
    _lastOriginX = at.originX;
    _lastOriginY = at.originY;
    const bool phaseMatches =
        samePhase(at.originX, _painted.originX) && samePhase(at.originY, _painted.originY);
    const bool stale = !_texture || !_valid || _generation != renderer.getContextGeneration() ||
                       !(bounds == _bounds) || !sameScale(at.scaleX, _painted.scaleX) ||
                       !sameScale(at.scaleY, _painted.scaleY);
    const bool refine =
        !stale && !phaseMatches && _drawsAtRest >= kRestingDraws && takeRefinement(renderer);
    if (stale || refine) {
        if (!paintInto(renderer, at, bounds, paint)) return false;
    }

    // Where the texture's pixel (0, 0) lands: on whole pixels when the drawing sits at the
    // fraction it was painted at (each texel then is one pixel, as painted), in between while
    // it moves.
    double left = at.originX - _offsetX;
    double bottom = at.originY - _offsetY;
    if (samePhase(at.originX, _painted.originX)) left = std::round(left);
    if (samePhase(at.originY, _painted.originY)) bottom = std::round(bottom);
    const double right = left + _texture->getPixelsWide();
    const double top = bottom + _texture->getPixelsHigh();
    const auto ux = [&](double px) { return static_cast<float>((px - vp.origin.x) / sx); };
    const auto uy = [&](double px) { return static_cast<float>((px - vp.origin.y) / sy); };
    const Color4B white{255, 255, 255, 255};
    Quad q;
    // A render target's rows run bottom-up.
    q.bl = {{ux(left), uy(bottom)}, white, {0.f, 0.f}};
    q.br = {{ux(right), uy(bottom)}, white, {1.f, 0.f}};
    q.tl = {{ux(left), uy(top)}, white, {0.f, 1.f}};
    q.tr = {{ux(right), uy(top)}, white, {1.f, 1.f}};
    renderer.drawQuads({_texture, BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, &q, 1);
    return true;
}

bool DrawingCache::paintInto(Renderer& renderer, const Placement& at, const Rect& bounds,
                             const Paint& paint) {
    // A pixel of margin round the drawing's own extent, for its edges' filtering.
    const double left = std::floor(at.originX + at.scaleX * bounds.getMinX()) - 1.0;
    const double bottom = std::floor(at.originY + at.scaleY * bounds.getMinY()) - 1.0;
    const int width =
        static_cast<int>(std::ceil(at.originX + at.scaleX * bounds.getMaxX()) + 1.0 - left);
    const int height =
        static_cast<int>(std::ceil(at.originY + at.scaleY * bounds.getMaxY()) + 1.0 - bottom);
    if (width <= 0 || height <= 0 || width > kMaxSide + 4 || height > kMaxSide + 4) return false;
    if (!_texture || _texture->getPixelsWide() != width || _texture->getPixelsHigh() != height) {
        release();
        // Nothing clips inside a cache: no stencil memory.
        _texture = Texture2D::createRenderTarget(width, height, 1.f, false);
        if (!_texture) return false;
        _texture->retain();
    }
    _offsetX = at.originX - left;
    _offsetY = at.originY - bottom;
    const Color4F clear{0.f, 0.f, 0.f, 0.f};
    renderer.pushRenderTarget(_texture, &clear);
    // The same fraction of a pixel as on the screen, so the texels are the screen's pixels.
    paint(renderer,
          AffineTransform{static_cast<float>(at.scaleX), 0.f, 0.f, static_cast<float>(at.scaleY),
                          static_cast<float>(_offsetX), static_cast<float>(_offsetY)});
    renderer.popRenderTarget();
    _painted = at;
    _bounds = bounds;
    _generation = renderer.getContextGeneration();
    _valid = true;
    ++_paints;
    return true;
}

}  // namespace engine
