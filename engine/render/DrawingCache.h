#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

namespace engine {

class Renderer;
class Texture2D;

// Keeps a drawing of many layers (outlined text, a stack of sprites) in a render-target texture
// at exactly the pixels it lands on, so each frame it costs one quad. The texture holds
// premultiplied colour, so the quad blends as the layers themselves would have, to 8-bit
// rounding. The drawing is made again when the owner says its content changed, when its scale
// on the screen changes, after a context loss, and when it has rested for a few frames at
// another fraction of a pixel (while it moves, the texture is resampled where it is; a list that
// stops repaints its drawings a few a frame, as each switch of target costs the rasterizer a
// pass over the screen).
class DrawingCache {
public:
    using Paint = std::function<void(Renderer&, const AffineTransform&)>;

    DrawingCache() = default;
    DrawingCache(const DrawingCache&) = delete;
    DrawingCache& operator=(const DrawingCache&) = delete;
    ~DrawingCache();

    // The content changed: the next draw paints it again.
    void invalidate() { _valid = false; }
    // Lets the texture go (it is made again when next drawn).
    void release();

    // Draws what `paint` draws (node space, given the transform to use) within `bounds` (node
    // space), through the cache. False, having drawn nothing, when a cache cannot show it
    // exactly: rotated or mirrored, inside a render target or a stencil, or too large; the
    // caller then draws it directly.
    bool draw(Renderer& renderer, const AffineTransform& transform, const Rect& bounds,
              const Paint& paint);

    // Times the content was painted, for tests and benchmarks.
    [[nodiscard]] uint64_t getPaintCount() const { return _paints; }
    [[nodiscard]] const Texture2D* getTexture() const { return _texture; }

private:
    struct Placement {
        double originX = 0, originY = 0;  // screen pixels of the node's origin
        double scaleX = 0, scaleY = 0;    // screen pixels per node unit
    };

    bool paintInto(Renderer& renderer, const Placement& at, const Rect& bounds, const Paint& paint);

    Texture2D* _texture = nullptr;  // retained
    bool _valid = false;
    uint64_t _generation = 0;
    Rect _bounds;
    Placement _painted;  // where the texture's content was painted
    // The texture's pixel (0, 0) from the node's origin, in pixels, when painted.
    double _offsetX = 0, _offsetY = 0;
    // Where it was drawn last time, and how many draws since it moved.
    double _lastOriginX = 0, _lastOriginY = 0;
    int _drawsAtRest = 0;
    uint64_t _paints = 0;
};

}  // namespace engine
