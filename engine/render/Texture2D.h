#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class GLRenderer;
class Image;
class TextureBands;

// An RGBA8 texture with straight alpha. Pixels live on the CPU (row 0 at the top) and are
// uploaded by a GL renderer on first use, so textures can be built and measured with no GL
// context at all. A texture read from a file, or given a way to make its pixels again, drops
// its CPU copy once uploaded and reads the file again, or makes the pixels again, when a new
// context needs them (after a context loss). A large picture can also come in bands of rows
// still being decoded, which the GL renderer moves into the GPU as they come, so that it never
// exists whole on the CPU. A render target has no CPU pixels; the renderer gives it GPU storage.
class Texture2D : public Ref {
public:
    // Copies w*h*4 bytes; null for a non-positive size or too few bytes.
    [[nodiscard]] static Texture2D* createWithRGBA(int width, int height, const uint8_t* rgba,
                                                   size_t byteCount);
    // An RGBA copy of a decoded picture; null when the image is empty.
    [[nodiscard]] static Texture2D* createWithImage(const Image& image);
    // Takes the picture's pixels over instead of copying them (the image is left empty).
    [[nodiscard]] static Texture2D* createWithImage(Image&& image);
    // The picture whose rows arrive in `bands`, for a GL renderer to move into the GPU (a few
    // each frame, the rest when it is first drawn); it never holds them on the CPU. Null when
    // `bands` is null or its size is not a texture's.
    [[nodiscard]] static Texture2D* createWithBands(std::unique_ptr<TextureBands> bands);
    // GPU-only storage for a render texture; what is drawn into it is measured in units of
    // `pixelsPerUnit` pixels each. Without a stencil nothing drawn into it can clip by one.
    [[nodiscard]] static Texture2D* createRenderTarget(int width, int height,
                                                       float pixelsPerUnit = 1.f,
                                                       bool withStencil = true);

    ~Texture2D() override;

    [[nodiscard]] int getPixelsWide() const { return _width; }
    [[nodiscard]] int getPixelsHigh() const { return _height; }
    // One design unit per pixel.
    [[nodiscard]] Size getContentSize() const {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }
    // Empty once a texture from a file has been uploaded, and for one made from bands.
    [[nodiscard]] const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // The picture file the pixels came from (set by the texture cache), or empty.
    void setSourceFile(const std::string& path) { _sourceFile = path; }
    [[nodiscard]] const std::string& getSourceFile() const { return _sourceFile; }
    // Makes the same w*h*4 bytes again (a label drawing its text anew), so the CPU copy can go
    // once uploaded; replacing the pixels forgets it, as it forgets the file.
    using PixelSource = std::function<std::vector<uint8_t>()>;
    void setPixelSource(PixelSource source) { _pixelSource = std::move(source); }
    // Bytes of pixels held on the CPU right now, over all textures.
    [[nodiscard]] static size_t cpuPixelBytes();
    [[nodiscard]] bool isRenderTarget() const { return _renderTarget; }
    [[nodiscard]] bool hasStencil() const { return _renderTarget && _withStencil; }
    [[nodiscard]] float getPixelsPerUnit() const { return _pixelsPerUnit; }
    // Rows still on their way into the GPU.
    [[nodiscard]] bool isArrivingInBands() const { return _bands != nullptr; }

    // Replaces the pixels (same size); the next use uploads them again.
    bool updatePixels(const uint8_t* rgba, size_t byteCount);

    // Linear filtering (default) or nearest, for pixel-exact art.
    void setAntiAliasTexParameters() { setLinear(true); }
    void setAliasTexParameters() { setLinear(false); }
    [[nodiscard]] bool isLinear() const { return _linear; }

protected:
    Texture2D() = default;

private:
    friend class GLRenderer;

    void setLinear(bool linear);
    // The pixels for an upload: the CPU copy, or the source file read again. False (with one
    // log line) when neither is there.
    bool ensurePixels();
    // Called once uploaded: drops the CPU copy when the file or the source can give it back.
    void uploaded();
    void setPixels(std::vector<uint8_t> pixels);
    // The file read again in bands, for an upload after a context loss; false when there is
    // none, or it is gone or no longer the same size (the whole read that follows reports it).
    bool readSourceInBands();
    // Forgets the bands (all taken, or no longer wanted).
    void endBands();
    // The textures whose bands are still arriving, oldest first (the GL thread's).
    static const std::vector<Texture2D*>& arrivingInBands();

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    std::string _sourceFile;
    PixelSource _pixelSource;
    std::unique_ptr<TextureBands> _bands;
    bool _renderTarget = false;
    bool _withStencil = true;
    bool _linear = true;
    float _pixelsPerUnit = 1.f;

    // GPU side, managed by GLRenderer; valid only for the context generation recorded.
    uint32_t _glName = 0;
    uint32_t _glFramebuffer = 0;
    uint32_t _glStencil = 0;
    uint64_t _glGeneration = 0;
    bool _glDirty = true;
    bool _bandStorage = false;  // storage made for the bands arriving, in _glGeneration
    bool _glLinear = true;      // the filtering the GPU's copy is set to
};

}  // namespace engine
