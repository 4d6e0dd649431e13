/*
 * Wraps a Cairo surface and its context, then works on the raw pixels where Cairo's own calls are
 * not enough. Drawing goes through the context, while tint, toRgba and blitExtruded address the
 * surface memory as one native-endian 32-bit word per pixel, alpha in the top byte and colours
 * premultiplied. Each of them flushes before touching that memory, and the two that write mark it
 * dirty afterwards, so Cairo and the direct access agree on the contents.
 */
#include "tools/assetgen/art/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace assetgen::art {

// surface_ must stay declared before cr_ in the class: members initialise in declaration order,
// and the context is created from the surface.
Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // Clearing the source's pointers keeps its destructor from releasing the same objects twice.
    // The moved-from picture keeps its size but has no pixels, so it is only fit to be destroyed.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Picture::~Picture() {
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void Picture::tint(Rgb color) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rounds each channel to 0..255, so 0.5 becomes 128. Channels must lie in 0..1, as a larger
    // one would push its product into the neighbouring channel's bits.
    const auto r = static_cast<uint32_t>(color.r * 255 + 0.5);
    const auto g = static_cast<uint32_t>(color.g * 255 + 0.5);
    const auto b = static_cast<uint32_t>(color.b * 255 + 0.5);
    for (int y = 0; y < height_; ++y) {
        // The stride counts bytes and may include padding, so the row offset is applied before the
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            // A channel of 200 under a factor of 128 gives 200 * 128 / 255 = 100. Alpha is left
            // alone, and as no colour grows, the premultiplied rule that colour never exceeds
            // alpha still holds.
            const uint32_t pr = ((p >> 16) & 0xff) * r / 255;
            const uint32_t pg = ((p >> 8) & 0xff) * g / 255;
            const uint32_t pb = (p & 0xff) * b / 255;
            row[x] = (p & 0xff000000u) | (pr << 16) | (pg << 8) | pb;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

RgbaImage Picture::toRgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    // Widening to size_t first keeps the product out of int range limits. The output rows are
    // packed without padding, unlike the surface's.
    image.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* out = image.pixels.data() + static_cast<size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff;
            uint32_t g = (p >> 8) & 0xff;
            uint32_t b = p & 0xff;
            // Undoes the premultiplication with rounding: red 64 at alpha 128 becomes (64 * 255 +
            // 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255 changes nothing, so both
            // skip it. The cap at 255 stops a colour above its alpha from wrapping in the cast to
            // a byte.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<uint8_t>(r);
            out[x * 4 + 1] = static_cast<uint8_t>(g);
            out[x * 4 + 2] = static_cast<uint8_t>(b);
            out[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

void Picture::blitExtruded(const Picture& src, int x, int y, int extrude) {
    cairo_surface_flush(surface_);
    cairo_surface_flush(src.surface_);
    unsigned char* dst = cairo_image_surface_get_data(surface_);
    const int dstStride = cairo_image_surface_get_stride(surface_);
    const unsigned char* from = cairo_image_surface_get_data(src.surface_);
    const int srcStride = cairo_image_surface_get_stride(src.surface_);
    // Walks the source area grown by extrude on each side and overwrites the target without
    // blending. The source needs at least one pixel when extrude is positive, because the clamp
    // below requires a valid range.
    for (int dy = -extrude; dy < src.height_ + extrude; ++dy) {
        const int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        const int sy = std::clamp(dy, 0, src.height_ - 1);
        const auto* srow =
            reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(sy) * srcStride);
        auto* drow = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(ty) * dstStride);
        for (int dx = -extrude; dx < src.width_ + extrude; ++dx) {
            const int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            // Clamping repeats the edge: with a width of 10 and extrude 2, dx runs from -2 to 11,
            // where -2 and -1 read column 0 and 10 and 11 read column 9.
            drow[tx] = srow[std::clamp(dx, 0, src.width_ - 1)];
        }
    }
    cairo_surface_mark_dirty(surface_);
}

}  // namespace assetgen::art
