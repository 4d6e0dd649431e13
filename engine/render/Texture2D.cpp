#include "engine/render/Texture2D.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Image.h"
#include "engine/render/GLObjectGraveyard.h"

namespace engine {

namespace {
// Larger than any GPU here accepts; also keeps w*h*4 far from overflow.
constexpr int kMaxSide = 16384;
}  // namespace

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
    tex->_pixels.assign(rgba, rgba + needed);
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

Texture2D* Texture2D::createRenderTarget(int width, int height, float pixelsPerUnit) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        !(pixelsPerUnit > 0.f)) {
        logError("texture: bad render target size %dx%d", width, height);
        return nullptr;
    }
    auto* tex = new Texture2D();
    tex->_width = width;
    tex->_height = height;
    tex->_renderTarget = true;
    tex->_pixelsPerUnit = pixelsPerUnit;
    tex->autorelease();
    return tex;
}

Texture2D::~Texture2D() {
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Texture, _glName, _glGeneration);
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Framebuffer, _glFramebuffer, _glGeneration);
    GLObjectGraveyard::bury(GLObjectGraveyard::Kind::Renderbuffer, _glStencil, _glGeneration);
}

bool Texture2D::updatePixels(const uint8_t* rgba, size_t byteCount) {
    if (_renderTarget || !rgba || byteCount < _pixels.size()) {
        logError("texture: cannot update %dx%d pixels from %zu bytes", _width, _height, byteCount);
        return false;
    }
    std::memcpy(_pixels.data(), rgba, _pixels.size());
    _glDirty = true;
    return true;
}

void Texture2D::setLinear(bool linear) {
    if (_linear == linear) return;
    _linear = linear;
    _glDirty = true;
}

}  // namespace engine
