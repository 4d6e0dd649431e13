/*
 * Gathers quads and triangle meshes into one vertex and index batch and hands it to the backend
 * when the draw state changes, the batch is full or the surroundings change. Drawing goes through
 * append, which queues, and flush, which submits. Stencil, render target and resolution changes
 * flush first, because queued vertices belong to the settings they were drawn under. A clip runs
 * beginStencil, its shapes, beginStencilContent, the clipped drawing, endStencil; its shapes may
 * be held back until it is known whether a plain scissor box can replace them. endFrame closes
 * what is still open, then serves captures.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// 16-bit indices address at most this many vertices per draw call.
constexpr size_t kMaxBatchVertices = 65535;
// Deeper levels are reported but still pushed, so begin and end calls stay paired.
constexpr size_t kMaxStencilDepth = 8;
}  // namespace

Renderer::Renderer() {
    // The pending state points at the renderer's own copy of the values, not at a node's. append
    // sets this pointer again each time it replaces _state.
    _state.uniforms = &_uniforms;
    _vertices.reserve(8192);
    _indices.reserve(12288);
}

// Gives back the references pushRenderTarget took on targets still on the stack. Queued vertices
// are dropped: by now the derived class that would submit them is already destroyed.
Renderer::~Renderer() {
    for (Texture2D* t : _targets) t->release();
}

void Renderer::setDesignResolution(const Size& designSize, const Rect& viewportPixels,
                                   const Size& framebufferPixels) {
    // What is queued was laid out for the old mapping, so it has to go out before the sizes
    // change.
    flush();
    _designSize = designSize;
    // Whole pixels, edges rounded: GL would cut a width of 1079.99 to 1079 and leave the last
    // column unpainted.
    const float x0 = std::round(viewportPixels.origin.x);
    const float y0 = std::round(viewportPixels.origin.y);
    // The far edge is rounded, not the width: an origin of 10.4 and a width of 100.3 give edges 10
    // and 111, so 101 pixels.
    const float x1 = std::round(viewportPixels.getMaxX());
    const float y1 = std::round(viewportPixels.getMaxY());
    _viewport = Rect(x0, y0, x1 - x0, y1 - y0);
    _framebufferSize = framebufferPixels;
}

void Renderer::beginFrame() {
    ++_frames;
    _drawCalls = 0;
    _vertexCount = 0;
    _unitsFilled = 0.0;
    _targetPixelsFilled = 0.0;
    clearScreen();
}

// The order matters: queued drawing goes out first, then open clips and targets are unwound so
// that the screen is current again, and captures come last so they see the finished frame.
void Renderer::endFrame() {
    flush();
    while (!_stencils.empty()) {
        logWarning("renderer: a clipping stencil was left open at the end of the frame");
        endStencil();
    }
    while (!_targets.empty()) {
        logWarning("renderer: a render target was left pushed at the end of the frame");
        popRenderTarget();
    }
    _lastDrawCalls = _drawCalls;
    _lastVertices = _vertexCount;
    // Area is collected in design units and turned into pixels here. With a 540-unit design on a
    // 1080-pixel viewport the scale is 2, so 5000 square units count as 20000 pixels. Target areas
    // were already converted in append.
    const double scale = _designSize.width > 0.f ? _viewport.size.width / _designSize.width : 1.0;
    _lastPixelsFilled = _unitsFilled * scale * scale + _targetPixelsFilled;
    // Callbacks may request further captures; those wait for the next frame.
    std::vector<PendingCapture> captures;
    captures.swap(_captures);
    for (PendingCapture& c : captures) {
        const bool ok = capture(c.path);
        if (c.callback) c.callback(ok, c.path);
    }
}

// Tests the quad's bounding box against the design area, which starts at 0,0. It errs towards
// drawing: a box that just touches an edge is kept, and so is a rotated quad whose box overlaps
// the screen while its shape does not.
bool Renderer::offScreen(const Quad& quad) const {
    // Only plain drawing to the screen: stencils and render targets have their own extents.
    if (_holdingStencil || !_targets.empty() || _designSize.width <= 0.f) return false;
    // While a clip's shape is being written nothing is culled; its content is culled as usual.
    if (!_stencils.empty() && _stencils.back().writing) return false;
    const Vec2* corners[4] = {&quad.bl.position, &quad.br.position, &quad.tl.position,
                              &quad.tr.position};
    float minX = corners[0]->x, maxX = minX, minY = corners[0]->y, maxY = minY;
    for (const Vec2* c : corners) {
        minX = std::min(minX, c->x);
        maxX = std::max(maxX, c->x);
        minY = std::min(minY, c->y);
        maxY = std::max(maxY, c->y);
    }
    return maxX < 0.f || maxY < 0.f || minX > _designSize.width || minY > _designSize.height;
}

// True when nearest and linear sampling would give the same result. At 2 pixels per unit, a quad
// from x 10 to 60 covers pixels 20 to 120; showing texels 0 to 100 it passes, but moved by a
// quarter unit it starts at 20.5 and fails.
bool Renderer::texelPerPixel(const Quad& q, const Texture2D& texture) const {
    // Upright on the screen and in the texture (mirrored is fine).
    if (q.bl.position.x != q.tl.position.x || q.br.position.x != q.tr.position.x ||
        q.bl.position.y != q.br.position.y || q.tl.position.y != q.tr.position.y)
        return false;
    if (q.bl.texCoord.x != q.tl.texCoord.x || q.br.texCoord.x != q.tr.texCoord.x ||
        q.bl.texCoord.y != q.br.texCoord.y || q.tl.texCoord.y != q.tr.texCoord.y)
        return false;
    double ox = 0.0, oy = 0.0, sx = 1.0, sy = 1.0;
    if (_targets.empty()) {
        if (_designSize.width <= 0.f || _designSize.height <= 0.f) return false;
        ox = _viewport.origin.x;
        oy = _viewport.origin.y;
        sx = static_cast<double>(_viewport.size.width) / _designSize.width;
        sy = static_cast<double>(_viewport.size.height) / _designSize.height;
    } else {
        // A target has no viewport offset and one scale for both axes.
        sx = sy = _targets.back()->getPixelsPerUnit();
    }
    // Far finer than the rasterizer's grid of sub-pixel positions and the filter's weights.
    constexpr double kExact = 1.0 / 4096.0;
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < kExact; };
    // The far edges need not be whole themselves: once the near edges are aligned and the spans
    // match, the centres line up across the quad. Spans are compared without sign, which is what
    // lets mirrored quads through.
    const double x0 = ox + q.bl.position.x * sx, x1 = ox + q.br.position.x * sx;
    const double y0 = oy + q.bl.position.y * sy, y1 = oy + q.tl.position.y * sy;
    const double u0 = static_cast<double>(q.bl.texCoord.x) * texture.getPixelsWide();
    const double u1 = static_cast<double>(q.br.texCoord.x) * texture.getPixelsWide();
    const double v0 = static_cast<double>(q.bl.texCoord.y) * texture.getPixelsHigh();
    const double v1 = static_cast<double>(q.tl.texCoord.y) * texture.getPixelsHigh();
    // Edges on whole pixels and whole texels, as many texels across as pixels: every pixel's
    // centre then samples a texel's centre.
    return whole(x0) && whole(y0) && whole(u0) && whole(v0) &&
           std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) < kExact &&
           std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) < kExact && x1 != x0 && y1 != y0;
}

void Renderer::drawQuads(const DrawState& state, const Quad* quads, size_t count) {
    if (!quads) return;
    // A program of its own may sample anywhere about the texture coordinate.
    const bool standard =
        !state.program || state.program == GLProgramCache::getInstance().getGLProgram(
                                               GLProgramCache::POSITION_TEXTURE_COLOR);
    const bool filtered = standard && state.texture && state.texture->isLinear() && !state.nearest;
    DrawState exact = state;
    exact.nearest = true;
    for (size_t q = 0; q < count; ++q) {
        // Rows scrolled past a list's edge and the like: the rasterizer would clip them all.
        if (offScreen(quads[q])) continue;
        // Corners 0 to 3 are bl, br, tl and tr, so the triangles share the br-tl diagonal and wind
        // the same way. The four are read as an array starting at bl, so Quad's member order must
        // not change.
        static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
        // A drawing cache at rest, say: the nearest texel is the one linear filtering would
        // return, without blending four.
        const bool oneToOne = filtered && texelPerPixel(quads[q], *state.texture);
        append(oneToOne ? exact : state, &quads[q].bl, 4, kQuadIndices, 6);
    }
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    // A mesh within this limit fits an empty batch, so append can start a new batch but never has
    // to split a mesh.
    if (vertexCount > kMaxBatchVertices) {
        logError("renderer: %zu vertices in one mesh (at most %zu); not drawn", vertexCount,
                 kMaxBatchVertices);
        return;
    }
    // Checked before queueing, because append reads positions through these indices, and once
    // shifted by the batch's base a stray one would reach another mesh's vertices.
    for (size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            logError("renderer: index %u outside a mesh of %zu vertices; not drawn", indices[i],
                     vertexCount);
            return;
        }
    }
    append(state, vertices, vertexCount, indices, indexCount);
}

// Queues geometry in one of two places: the held stencil shape while one is pending, otherwise the
// current batch. Callers have already checked the indices and the vertex count.
void Renderer::append(const DrawState& requested, const Vertex* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount) {
    if (_holdingStencil) {
        if (_heldVertices.empty()) {
            _heldState = requested;
            if (requested.uniforms) {
                _heldUniforms = *requested.uniforms;
            } else {
                _heldUniforms.clear();
            }
            // The held state must outlive the caller's uniforms, so it refers to the copy.
            _heldState.uniforms = &_heldUniforms;
        } else if (!(requested == _heldState) ||
                   _heldVertices.size() + vertexCount > kMaxBatchVertices) {
            // More than one batch: no rectangle; draw it as a stencil after all.
            drawHeldStencil();
            // drawHeldStencil has cleared the holding flag, so this second call takes the ordinary
            // path below.
            append(requested, vertices, vertexCount, indices, indexCount);
            return;
        }
        // Indices are relative to their own mesh and shift by what is already held: after one
        // quad, 0, 1, 2 become 4, 5, 6. The limit checked above keeps the sum within 16 bits.
        const auto base = static_cast<uint16_t>(_heldVertices.size());
        _heldVertices.insert(_heldVertices.end(), vertices, vertices + vertexCount);
        for (size_t i = 0; i < indexCount; ++i)
            _heldIndices.push_back(static_cast<uint16_t>(base + indices[i]));
        return;
    }
    DrawState state = requested;
    // Below a threshold of 1 the shape's alpha decides what enters the stencil, so the alpha-test
    // program replaces the requested one, even a custom one.
    if (!_stencils.empty() && _stencils.back().writing && _stencils.back().alphaThreshold < 1.f) {
        state.program = GLProgramCache::getInstance().getGLProgram(
            GLProgramCache::POSITION_TEXTURE_COLOR_ALPHA_TEST);
    }
    // With 65532 vertices queued, one more quad would make 65536, so the batch is cut first. The
    // flush must precede the assignment below, since it submits with the old _state.
    if (!(state == _state) || _vertices.size() + vertexCount > kMaxBatchVertices) {
        flush();
        _state = state;
        // A copy: the node may change or drop its values before the batch is drawn.
        if (state.uniforms) {
            _uniforms = *state.uniforms;
        } else {
            _uniforms.clear();
        }
        _state.uniforms = &_uniforms;
    }
    // Half the cross product of two sides is a triangle's area: (0,0), (10,0), (0,4) gives 20.
    // Overlaps count each time and clipping is not subtracted, so this measures fill work, not
    // visible pixels.
    double area = 0.0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const Vec2& a = vertices[indices[i]].position;
        const Vec2& b = vertices[indices[i + 1]].position;
        const Vec2& c = vertices[indices[i + 2]].position;
        area +=
            0.5 *
            std::fabs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    // A render target has its own pixels per unit, not the screen's.
    if (_targets.empty()) {
        _unitsFilled += area;
    } else {
        const double ppu = _targets.back()->getPixelsPerUnit();
        _targetPixelsFilled += area * ppu * ppu;
    }
    const auto base = static_cast<uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i)
        _indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

// A held shape counts, as it may yet need stencil bits; a finished scissor level does not.
bool Renderer::isStencilInUse() const {
    if (_holdingStencil) return true;
    return std::any_of(_stencils.begin(), _stencils.end(),
                       [](const StencilLevel& l) { return l.writing || !l.scissor; });
}

// The batch only points into the renderer's vectors, so submitBatch has to be done with them when
// it returns. With nothing queued no draw call is counted.
void Renderer::flush() {
    if (_indices.empty()) return;
    Batch batch;
    batch.state = _state;
    batch.vertices = _vertices.data();
    batch.vertexCount = _vertices.size();
    batch.indices = _indices.data();
    batch.indexCount = _indices.size();
    submitBatch(batch);
    ++_drawCalls;
    _vertexCount += static_cast<uint32_t>(_vertices.size());
    _vertices.clear();
    _indices.clear();
}

// Falls back to a real stencil. The flag is cleared first or append would hold the shapes again,
// and the level is applied before they are queued, so that they are drawn as stencil writes. They
// go out with the next flush.
void Renderer::drawHeldStencil() {
    _holdingStencil = false;
    applyStencil(_stencils);
    append(_heldState, _heldVertices.data(), _heldVertices.size(), _heldIndices.data(),
           _heldIndices.size());
    _heldVertices.clear();
    _heldIndices.clear();
}

void Renderer::beginStencil(float alphaThreshold, bool inverted) {
    // A clip opened inside a held one needs the outer shape drawn for real first, as there is room
    // to hold just one.
    if (_holdingStencil) drawHeldStencil();
    flush();
    if (_stencils.size() >= kMaxStencilDepth) {
        logError("renderer: clipping nested deeper than %zu; the inner clip is ignored",
                 kMaxStencilDepth);
    }
    StencilLevel level;
    level.alphaThreshold = alphaThreshold;
    level.inverted = inverted;
    level.writing = true;
    _stencils.push_back(level);
    // Held: a whole-quad rectangle on the screen needs no stencil at all.
    if (alphaThreshold >= 1.f && !inverted && _targets.empty() &&
        _stencils.size() <= kMaxStencilDepth) {
        // The backend is not told of this level yet; beginStencilContent or drawHeldStencil does
        // that once its form is settled.
        _holdingStencil = true;
        _heldVertices.clear();
        _heldIndices.clear();
        return;
    }
    applyStencil(_stencils);
}

// Decides whether the held shapes are one upright, filled rectangle and, if so, stores its pixel
// box in the level. On failure the level is left untouched.
bool Renderer::heldStencilIsScissor(StencilLevel& level) const {
    if (_heldVertices.size() != 4 || _heldIndices.size() != 6) return false;
    float minX = _heldVertices[0].position.x, maxX = minX;
    float minY = _heldVertices[0].position.y, maxY = minY;
    for (const Vertex& v : _heldVertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Upright: every corner on the box's edges; covered: two triangles of half the box each.
    for (const Vertex& v : _heldVertices) {
        if ((v.position.x != minX && v.position.x != maxX) ||
            (v.position.y != minY && v.position.y != maxY))
            return false;
    }
    // Corner positions alone would let a lone triangle pass: (0,0), (4,0), (0,4) and (0,4) again
    // lie on the box's edges but cover 8 of its 16.
    double covered = 0;
    for (size_t i = 0; i < 6; i += 3) {
        const Vec2& a = _heldVertices[_heldIndices[i]].position;
        const Vec2& b = _heldVertices[_heldIndices[i + 1]].position;
        const Vec2& c = _heldVertices[_heldIndices[i + 2]].position;
        covered +=
            0.5 *
            std::fabs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    }
    const double box = static_cast<double>(maxX - minX) * static_cast<double>(maxY - minY);
    if (std::fabs(covered - box) > 1e-6 * std::max(box, 1.0)) return false;
    // The pixels whose centres the rectangle's triangles would cover.
    const float sx = _designSize.width > 0.f ? _viewport.size.width / _designSize.width : 1.f;
    const float sy = _designSize.height > 0.f ? _viewport.size.height / _designSize.height : 1.f;
    // A pixel's centre lies half a pixel in, so this gives the first pixel whose centre is at or
    // past the edge. Edges 10.3 and 20.7 give 10 and 21: pixels 10 to 20 are inside and the upper
    // bound is exclusive. Rectangles sharing an edge neither overlap nor leave a gap.
    const auto edge = [](float px) { return static_cast<int>(std::ceil(px - 0.5f)); };
    level.x0 = edge(_viewport.origin.x + minX * sx);
    level.x1 = edge(_viewport.origin.x + maxX * sx);
    level.y0 = edge(_viewport.origin.y + minY * sy);
    level.y1 = edge(_viewport.origin.y + maxY * sy);
    level.scissor = true;
    return true;
}

void Renderer::beginStencilContent() {
    if (_stencils.empty()) {
        flush();
        return;
    }
    StencilLevel& level = _stencils.back();
    if (_holdingStencil) {
        if (heldStencilIsScissor(level)) {
            _holdingStencil = false;
            _heldVertices.clear();
            _heldIndices.clear();
        } else {
            drawHeldStencil();
        }
    }
    // Fallback shapes must be submitted while the level is still marked as writing; after the next
    // two lines, drawing counts as content.
    flush();
    level.writing = false;
    applyStencil(_stencils);
}

void Renderer::endStencil() {
    // The content has to be drawn before its level is popped, or it would escape the clip.
    flush();
    if (_stencils.empty()) return;
    if (_holdingStencil) {
        // A stencil never closed for its content shows nothing of it.
        _holdingStencil = false;
        _heldVertices.clear();
        _heldIndices.clear();
    }
    _stencils.pop_back();
    applyStencil(_stencils);
}

void Renderer::pushRenderTarget(Texture2D* target, const Color4F* clearColor) {
    if (!target || !target->isRenderTarget()) {
        logError("renderer: pushRenderTarget needs a render-target texture");
        return;
    }
    // Holding works in screen pixels only, so a pending shape becomes a real stencil before the
    // target changes.
    if (_holdingStencil) drawHeldStencil();
    flush();
    // The stack owns a reference until popRenderTarget or the destructor releases it.
    target->retain();
    _targets.push_back(target);
    applyRenderTarget(target, clearColor);
}

void Renderer::popRenderTarget() {
    if (_targets.empty()) return;
    flush();
    Texture2D* done = _targets.back();
    _targets.pop_back();
    applyRenderTarget(_targets.empty() ? nullptr : _targets.back(), nullptr);
    // Released last: this may be the final reference, and the backend has switched to the outer
    // target or the screen by then.
    done->release();
}

// Only queues the request; endFrame performs it and reports the result through the callback, if
// there is one.
void Renderer::requestCapture(const std::string& path, CaptureCallback callback) {
    _captures.push_back({path, std::move(callback)});
}

// The default for renderers without pixels: it empties the buffer so that no earlier data is
// mistaken for a result.
bool Renderer::readPixels(int, int, int, int, std::vector<uint8_t>& out) {
    out.clear();
    return false;
}

// Returning false still reaches the requester, as endFrame passes it to the callback.
bool Renderer::capture(const std::string& path) {
    logWarning("renderer: no pixels to capture into %s with this renderer", path.c_str());
    return false;
}

}  // namespace engine
