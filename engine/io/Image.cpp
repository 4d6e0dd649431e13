/*
 * Decodes PNG data into tightly packed 8-bit RGBA rows, top row first, and encodes such pixels
 * back to PNG. Loading from a file or from memory ends in decodePng(), which feeds libpng through
 * callbacks and a DecodeState on its stack. Each init method clears the image first and sets size
 * and pixels together at the end, so a failed load leaves it empty. Saving encodes in memory and
 * passes the bytes to the file utilities.
 */
#include "engine/io/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Far beyond any asset of the game; a forged header cannot make us allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// About 33.5 million pixels, or 128 MiB at four bytes each. The side limit alone would let through
// 16384 x 16384, eight times as many.
constexpr uint64_t kMaxPixels = uint64_t{1} << 25;

// Shared by the read and error callbacks through libpng's user pointers, so it has to outlive the
// png struct. pos never exceeds size.
struct DecodeState {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    char error[256] = {};
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
    // Comparing with the bytes left cannot wrap, whereas pos + length could. png_error does not
    // return, so the copy below runs only when enough data is there.
    if (length > state->size - state->pos) png_error(png, "the data ends early");
    std::memcpy(out, state->data + state->pos, length);
    state->pos += length;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    // The text is copied, cut to fit if needed, because it is logged after the png struct has been
    // destroyed. libpng requires this handler not to return, hence the jump.
    std::snprintf(state->error, sizeof state->error, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng leaves through longjmp on errors, so this frame keeps only trivially destructible
// locals; the buffers belong to the caller and stay valid either way.
bool decode(png_structp png, png_infop info, std::vector<uint8_t>* pixels,
            std::vector<png_bytep>* rows, uint32_t* outWidth, uint32_t* outHeight) {
    // An error in any libpng call below lands here a second time with a non-zero value, and the
    // caller then frees the structs.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // Checked before the pixel buffer is sized; the product is taken in 64 bits so that it cannot
    // wrap.
    if (uint64_t{width} * height > kMaxPixels) png_error(png, "the picture is too large");

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // These steps bring the different PNG layouts to four 8-bit channels: 16-bit samples are
    // scaled down, palettes and grey become RGB, and a tRNS chunk becomes alpha.
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        // Pictures without any transparency get an opaque fourth byte after each RGB triple.
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Lets png_read_image make the several passes of an interlaced picture by itself.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row size reflects the conversions only after png_read_update_info. A picture 100 pixels
    // wide must report 400 bytes, or the row pointers below would not match what libpng writes.
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row layout");

    pixels->resize(size_t{width} * height * 4);
    rows->resize(height);
    // The row pointers point into pixels, so that buffer must not be resized again before reading
    // ends.
    for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = pixels->data() + size_t{y} * width * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    *outWidth = width;
    *outHeight = height;
    return true;
}

}  // namespace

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
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logWarning("Image: '%s' is not a PNG (%zu bytes)", source.c_str(), size);
        return false;
    }
    DecodeState state;
    state.data = data;
    state.size = size;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either create call; libpng's destroy function accepts a null png struct.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        logError("Image: out of memory for the PNG decoder");
        return false;
    }
    png_set_read_fn(png, &state, readFromMemory);

    // Decoded into locals, so a picture that breaks off halfway does not reach the members.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    uint32_t width = 0;
    uint32_t height = 0;
    const bool ok = decode(png, info, &pixels, &rows, &width, &height);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        logWarning("Image: cannot decode PNG '%s': %s", source.c_str(), state.error);
        return false;
    }
    _width = width;
    _height = height;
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
    // Outside the picture the result is 0, the same value as a fully transparent black pixel.
    if (x >= _width || y >= _height) return 0;
    const uint8_t* p = _pixels.data() + (size_t{y} * _width + x) * 4;
    // Packed as 0xRRGGBBAA, so opaque red reads as 0xFF0000FF whatever the byte order of the
    // machine.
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
    // With a null buffer libpng just works out the size needed; the second call below writes the
    // data into a buffer of that size.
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
    // The second call stores the number of bytes it really wrote in size, so the buffer is set to
    // that.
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
    // An empty result means encoding failed, and stopping here keeps an existing file from being
    // replaced by an empty one.
    return !png.empty() && FileUtils::getInstance()->writeDataToFile(png, path);
}

}  // namespace engine
