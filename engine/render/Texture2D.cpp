/*
 * Creates textures from raw RGBA, images, bands or as empty render targets, and manages the copy
 * of their pixels in main memory. setPixels swaps that copy and keeps a global byte count in step.
 * After an upload, uploaded() drops the copy if a source function or file can supply it again;
 * ensurePixels() later restores it, and readSourceInBands() instead reopens the file as bands.
 * Textures with open bands stand in a shared list until endBands() takes them out.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Image.h"
#include "engine/render/GLObjectGraveyard.h"
#include "engine/render/TextureBands.h"

namespace engine {

namespace {
// Larger than any GPU here accepts; also keeps w*h*4 far from overflow.
constexpr int kMaxSide = 16384;

std::atomic<size_t> g_cpuPixelBytes{0};
// Plain pointers that hold no reference, so a texture must leave the list before it dies.
std::vector<Texture2D*> g_arrivingInBands;
}  // namespace

const std::vector<Texture2D*>& Texture2D::arrivingInBands() {
    return g_arrivingInBands;
}

// A texture with _bands set must be in the list: erasing the end iterator that a failed find
// returns is undefined. The erase also invalidates iterators of a loop running over
// arrivingInBands().
void Texture2D::endBands() {
    if (!_bands) return;
    _bands.reset();
    _bandStorage = false;
    g_arrivingInBands.erase(std::find(g_arrivingInBands.begin(), g_arrivingInBands.end(), this));
}

size_t Texture2D::cpuPixelBytes() {
    return g_cpuPixelBytes.load();
}

// The old size is subtracted before the move and the new one added after it, so passing {} for a
// 1024 x 1024 texture lowers the count by 4194304 bytes.
void Texture2D::setPixels(std::vector<uint8_t> pixels) {
    g_cpuPixelBytes -= _pixels.size();
    _pixels = std::move(pixels);
    _pixels.shrink_to_fit();
    g_cpuPixelBytes += _pixels.size();
}

// Copies width * height * 4 bytes, 24 for a 2 x 3 picture; a longer buffer is accepted and its
// rest ignored.
Texture2D* Texture2D::createWithRGBA(int width, int height, const uint8_t* rgba, size_t byteCount) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logError("texture: bad size %dx%d", width, height);
        return nullptr;
    }
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!rgba || byteCount < needed) {
        logError("texture: %zu bytes given for %dx%d RGBA (needs %zu)", byteCount, width, height,
                 needed);
        return nullptr;
    }
    auto* tex = new Texture2D();
    tex->_width = width;
    tex->_height = height;
    tex->setPixels(std::vector<uint8_t>(rgba, rgba + needed));
    tex->autorelease();
    return tex;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.isEmpty()) {
        logError("texture: the picture is empty");
        return nullptr;
    }
    return createWithRGBA(static_cast<int>(image.getWidth()), static_cast<int>(image.getHeight()),
                          image.getData().data(), image.getData().size());
}

Texture2D* Texture2D::createWithImage(Image&& image) {
    const size_t needed = static_cast<size_t>(image.getWidth()) * image.getHeight() * 4;
    // The named parameter is an lvalue here, so this call picks the const overload rather than
    // recursing; that one logs the error.
    if (image.isEmpty() || image.getData().size() < needed) return createWithImage(image);
    auto* tex = new Texture2D();
    tex->_width = static_cast<int>(image.getWidth());
    tex->_height = static_cast<int>(image.getHeight());
    if (tex->_width > kMaxSide || tex->_height > kMaxSide) {
        // Deleted directly, as the object has not been given to the autorelease pool yet.
        delete tex;
        logError("texture: bad size %ux%u", image.getWidth(), image.getHeight());
        return nullptr;
    }
    tex->setPixels(std::move(image.getData()));
    tex->autorelease();
    return tex;
}

// Takes ownership of the bands and starts with a size but no pixels in main memory.
Texture2D* Texture2D::createWithBands(std::unique_ptr<TextureBands> bands) {
    if (!bands) return nullptr;
    const int width = bands->width();
    const int height = bands->height();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logError("texture: bad size %dx%d", width, height);
        return nullptr;
    }
    auto* tex = new Texture2D();
    tex->_width = width;
    tex->_height = height;
    tex->_bands = std::move(bands);
    g_arrivingInBands.push_back(tex);
    tex->autorelease();
    return tex;
}

Texture2D* Texture2D::createRenderTarget(int width, int height, float pixelsPerUnit,
                                         bool withStencil) {
    // The negated comparison also refuses a NaN scale.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !(pixelsPerUnit > 0.f)) {
        logError("texture: bad render target size %dx%d", width, height);
        return nullptr;
    }
    auto* tex = new Texture2D();
    tex->_width = width;
    tex->_height = height;
    tex->_renderTarget = true;
    tex->_withStencil = withStencil;
    tex->_pixelsPerUnit = pixelsPerUnit;
    tex->autorelease();
    return tex;
}

// Makes no GL call itself: the names go to the graveyard together with the generation they belong
// to. endBands() keeps a dangling pointer out of the shared list.
Texture2D::~Texture2D() {
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Texture, _glName, _glGeneration);
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Framebuffer, _glFramebuffer, _glGeneration);
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Renderbuffer, _glStencil, _glGeneration);
    g_cpuPixelBytes -= _pixels.size();
    endBands();
}

bool Texture2D::updatePixels(const uint8_t* rgba, size_t byteCount) {
    const size_t needed = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    if (_renderTarget || !rgba || byteCount < needed) {
        logError("texture: cannot update %dx%d pixels from %zu bytes", _width, _height, byteCount);
        return false;
    }
    // A copy of the right size is overwritten in place, leaving the byte count as it is; one
    // dropped by uploaded() is allocated anew.
    if (_pixels.size() == needed) {
        std::memcpy(_pixels.data(), rgba, needed);
    } else {
        setPixels(std::vector<uint8_t>(rgba, rgba + needed));
    }
    // If either stayed set, uploaded() would drop the new pixels and ensurePixels() would bring
    // back the old picture.
    _sourceFile.clear();  // neither the file nor the source gives these pixels any more
    _pixelSource = nullptr;
    // Bands still open belong to the replaced picture.
    endBands();
    _glDirty = true;
    return true;
}

// Tries the held copy, then the source function, then the file. A source function that returns the
// wrong byte count ends in failure without trying the file.
bool Texture2D::ensurePixels() {
    if (!_pixels.empty()) return true;
    const size_t needed = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    if (_pixelSource) {
        std::vector<uint8_t> pixels = _pixelSource();
        if (pixels.size() == needed) {
            setPixels(std::move(pixels));
            return true;
        }
        logError("texture: %dx%d could not make its pixels again for a new context", _width,
                 _height);
        return false;
    }
    if (_sourceFile.empty()) {
        logError("texture: %dx%d has no pixels to upload", _width, _height);
        return false;
    }
    Image image;
    // The file may have changed since it was first read; a picture of another size is refused
    // because _width and _height stay as they are.
    if (!image.initWithFile(_sourceFile) || static_cast<int>(image.getWidth()) != _width ||
        static_cast<int>(image.getHeight()) != _height) {
        logError("texture: cannot read %s again for a new context", _sourceFile.c_str());
        return false;
    }
    setPixels(std::move(image.getData()));
    return true;
}

// The refusals come before any change, so false leaves the texture as it was.
bool Texture2D::readSourceInBands() {
    if (_sourceFile.empty() || !_pixels.empty() || _pixelSource) return false;
    std::unique_ptr<TextureBands> bands = TextureBands::openFile(_sourceFile);
    if (!bands || bands->width() != _width || bands->height() != _height) return false;
    // Ends an earlier run first, so the texture is not listed twice; endBands() erases a single
    // entry.
    endBands();
    _bands = std::move(bands);
    _glDirty = true;
    g_arrivingInBands.push_back(this);
    return true;
}

void Texture2D::uploaded() {
    // With neither a file nor a source function the copy stays, since ensurePixels() could not
    // make it again.
    if (!_sourceFile.empty() || _pixelSource) setPixels({});
}

void Texture2D::setLinear(bool linear) {
    if (_linear == linear) return;
    // The renderer sets the GPU's filtering when it next binds the texture.
    _linear = linear;
}

}  // namespace engine
