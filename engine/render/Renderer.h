#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/CaptureCallback.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"

namespace engine {

struct Quad;
class Texture2D;

// The seam between the scene graph and whatever draws it: the director calls beginFrame(),
// visits the running scene (nodes call into the renderer from draw()), then endFrame().
// Receives what the scene tree draws, in drawing order, and batches it: vertices that share a
// DrawState (texture, blend, program and equal uniform values) are drawn with one call. The
// batching and its counts live here, so the null renderer counts exactly the draw calls a GL
// renderer would make. Subclasses turn finished batches and state changes into GL.
class Renderer {
public:
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // Starts a frame on the screen target (cleared to the clear colour).
    virtual void beginFrame();
    // Flushes, then serves pending captures; the frame's counts become the last frame's.
    virtual void endFrame();
    // Once every frame, drawn or not: moves what has arrived of pictures still coming in bands
    // into the GPU, so that their decoding goes on meanwhile. Nothing to do without GL.
    virtual void serviceUploads() {}

    // Design area shown on the screen and where it lands in framebuffer pixels (letterboxed).
    void setDesignResolution(const Size& designSize, const Rect& viewportPixels,
                             const Size& framebufferPixels);
    [[nodiscard]] const Size& getDesignSize() const { return _designSize; }
    [[nodiscard]] const Rect& getViewport() const { return _viewport; }
    [[nodiscard]] const Size& getFramebufferSize() const { return _framebufferSize; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    [[nodiscard]] const Color4F& getClearColor() const { return _clearColor; }

    void drawQuads(const DrawState& state, const Quad* quads, size_t count);
    // Indexed triangles; indices refer to the given vertices.
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount);

    // Clipping: between beginStencil and beginStencilContent draws write only the stencil
    // (fragments with alpha not above the threshold are left out; 1 keeps whole quads); draws
    // until endStencil show only inside (or, inverted, outside) it. Nests up to 8 deep. A
    // stencil that is one upright rectangle on the screen clips with a scissor box instead,
    // which shows the same pixels without writing or testing the stencil.
    void beginStencil(float alphaThreshold, bool inverted);
    void beginStencilContent();
    void endStencil();
    [[nodiscard]] int getStencilDepth() const { return static_cast<int>(_stencils.size()); }

    // Redirects drawing into a render-target texture (retained while pushed), one unit per
    // pixel; clears it first when a colour is given.
    void pushRenderTarget(Texture2D* target, const Color4F* clearColor);
    void popRenderTarget();
    [[nodiscard]] bool isDrawingToTarget() const { return !_targets.empty(); }
    // True while draws go into a stencil or are clipped by one (a scissor box is no stencil):
    // a render target pushed then would be clipped by the screen's stencil, or would end it.
    [[nodiscard]] bool isStencilInUse() const;
    // Changes when the GPU's copies of textures are lost (a new GL context); render targets
    // drawn before then hold nothing any more. Always 0 without GL.
    [[nodiscard]] virtual uint64_t getContextGeneration() const { return 0; }

    // Writes the screen to a PNG at the end of this frame, then calls back.
    void requestCapture(const std::string& path, CaptureCallback callback);
    [[nodiscard]] bool hasPendingCapture() const { return !_captures.empty(); }

    // Reads RGBA pixels of the current target (origin bottom-left, rows bottom-up); false when
    // this renderer has no pixels.
    virtual bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out);

    // Frames begun so far.
    [[nodiscard]] uint64_t getFrameCount() const { return _frames; }
    [[nodiscard]] uint32_t getDrawCalls() const { return _lastDrawCalls; }
    [[nodiscard]] uint32_t getDrawCallsThisFrame() const { return _drawCalls; }
    [[nodiscard]] uint32_t getVerticesDrawn() const { return _lastVertices; }
    // Screen pixels the last frame's triangles covered, counted once per triangle (overdraw
    // counts again): the work a fill-bound rasterizer does.
    [[nodiscard]] double getPixelsFilled() const { return _lastPixelsFilled; }
    // False for the null renderer: nothing reaches a screen.
    [[nodiscard]] virtual bool hasPixels() const { return false; }

protected:
    Renderer();

    struct Batch {
        DrawState state;  // its uniforms point at the renderer's copy, valid during the call
        const Vertex* vertices = nullptr;
        size_t vertexCount = 0;
        const uint16_t* indices = nullptr;
        size_t indexCount = 0;
    };
    struct StencilLevel {
        float alphaThreshold = 1.f;
        bool inverted = false;
        bool writing = true;
        // A scissor box (framebuffer pixels) in place of a stencil bit.
        bool scissor = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // Hooks; the null renderer leaves them empty.
    virtual void submitBatch(const Batch&) {}
    virtual void applyStencil(const std::vector<StencilLevel>&) {}
    virtual void applyRenderTarget(Texture2D* /*targetOrNullForScreen*/,
                                   const Color4F* /*clearColor*/) {}
    virtual void clearScreen() {}
    // Default: reports failure (nothing to capture).
    virtual bool capture(const std::string& path);

    void flush();

private:
    void append(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                const uint16_t* indices, size_t indexCount);
    // Whether a quad lies wholly outside the screen while nothing else clips.
    [[nodiscard]] bool offScreen(const Quad& quad) const;
    // Whether an upright quad's texels land one to one on the current target's pixels.
    [[nodiscard]] bool texelPerPixel(const Quad& quad, const Texture2D& texture) const;
    // Turns the held stencil drawing into a scissor box when it is one upright rectangle.
    bool heldStencilIsScissor(StencilLevel& level) const;
    // Draws the held stencil drawing into the stencil, as any other stencil.
    void drawHeldStencil();

    struct PendingCapture {
        std::string path;
        CaptureCallback callback;
    };

    Size _designSize{640.f, 1136.f};
    Rect _viewport{0.f, 0.f, 640.f, 1136.f};
    Size _framebufferSize{640.f, 1136.f};
    Color4F _clearColor{0.f, 0.f, 0.f, 1.f};

    DrawState _state;
    UniformValues _uniforms;  // the open batch's copy of its node values; _state points here
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<StencilLevel> _stencils;
    // A new stencil's drawing, held until beginStencilContent decides how to clip.
    bool _holdingStencil = false;
    DrawState _heldState;
    UniformValues _heldUniforms;
    std::vector<Vertex> _heldVertices;
    std::vector<uint16_t> _heldIndices;
    std::vector<Texture2D*> _targets;
    std::vector<PendingCapture> _captures;

    uint64_t _frames = 0;
    uint32_t _drawCalls = 0;
    uint32_t _vertexCount = 0;
    uint32_t _lastDrawCalls = 0;
    uint32_t _lastVertices = 0;
    double _unitsFilled = 0.0;         // design units squared, this frame, on the screen
    double _targetPixelsFilled = 0.0;  // pixels, this frame, in render targets
    double _lastPixelsFilled = 0.0;
};

}  // namespace engine
