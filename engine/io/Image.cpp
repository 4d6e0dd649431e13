/*
 * Turns PNG bytes or raw RGBA bytes into one owned pixel buffer and encodes that buffer back to
 * PNG. The PNG loaders clear the picture first and then go through decodePng(), which decodes into
 * a local buffer and sets the fields only after the last row has succeeded, so a failed load
 * leaves an empty picture. Saving runs the other way: encodePng() builds the bytes in memory and
 * the file utilities write them.
 */
#include "engine/io/Image.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PngRowReader.h"

namespace engine {

void Image::clear() {
    _width = 0;
    _height = 0;
    _pixels.clear();
}

bool Image::initWithFile(const std::string& filename) {
    clear();
    // A missing file is reported by the file utilities.
    const auto bytes = FileUtils::getInstance()->getDataFromFile(filename);
    return bytes && decodePng(bytes->data(), bytes->size(), filename);
}

bool Image::initWithPngData(const uint8_t* data, size_t size, const std::string& source) {
    clear();
    return decodePng(data, size, source);
}

bool Image::decodePng(const uint8_t* data, size_t size, const std::string& source) {
    // The size test must come first, because png_sig_cmp reads all eight signature bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logWarning("Image: '%s' is not a PNG (%zu bytes)", source.c_str(), size);
        return false;
    }
    PngRowReader reader;
    std::vector<uint8_t> pixels;
    bool ok = reader.open(data, size);
    if (ok) {
        // open() has refused anything above 2^25 pixels, so this is at most 2^27 bytes. Asking for
        // all rows at once lets an interlaced file decode straight into this buffer, without the
        // reader's own copy.
        pixels.resize(size_t{reader.width()} * reader.height() * 4);
        ok = reader.readRows(pixels.data(), reader.height());
    }
    if (!ok) {
        logWarning("Image: cannot decode PNG '%s': %s", source.c_str(), reader.error().c_str());
        return false;
    }
    _width = reader.width();
    _height = reader.height();
    _pixels = std::move(pixels);
    return true;
}

bool Image::initWithRgba(uint32_t width, uint32_t height, std::vector<uint8_t> rgba) {
    clear();
    if (width == 0 || height == 0 || rgba.size() != size_t{width} * height * 4) {
        logWarning("Image: %ux%u pixels do not match %zu bytes", width, height, rgba.size());
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    return true;
}

uint32_t Image::getPixel(uint32_t x, uint32_t y) const {
    if (x >= _width || y >= _height) return 0;
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = _pixels.data() + (size_t{y} * _width + x) * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

std::vector<uint8_t> Image::encodePng() const {
    if (isEmpty()) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = _width;
    image.height = _height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer this call only works out the size; the second one fills the buffer.
    // The row stride of 0 means rows packed without gaps.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, _pixels.data(), 0, nullptr)) {
        logError("Image: PNG encoding failed: %s", image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, _pixels.data(), 0, nullptr)) {
        logError("Image: PNG encoding failed: %s", image.message);
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    png_image_free(&image);
    return out;
}

bool Image::saveToFile(const std::string& path) const {
    if (isEmpty()) {
        logWarning("Image: nothing to save to '%s'", path.c_str());
        return false;
    }
    const auto png = encodePng();
    return !png.empty() && FileUtils::getInstance()->writeDataToFile(png, path);
}

}  // namespace engine
