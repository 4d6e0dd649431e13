/*
 * Checks an RGBA image, then encodes it through libpng into a freshly opened file. Every exit
 * after the open closes the file and frees the libpng structs.
 */
#include "tools/assetgen/common/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace assetgen {

bool writePng(const std::filesystem::path& path, const RgbaImage& image) {
    // Widening to size_t comes first, so the product is not computed in int. A 2 x 3 image must
    // hold 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        std::fprintf(stderr, "assetgen: bad image size for %s\n", path.c_str());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "assetgen: out of memory writing %s\n", path.c_str());
        return false;
    }
    // Row pointers into the caller's pixels, not copies: at width 2, row 1 starts at byte 8. Built
    // before setjmp, so a jump out of libpng skips no destructor.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width * 4);
    }
    bool ok = true;
    // libpng reports errors by jumping back here with a non-zero value, after which control falls
    // through to the shared clean-up.
    if (setjmp(png_jmpbuf(png)) != 0) {
        ok = false;
    } else {
        png_init_io(png, file);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up only now.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "assetgen: failed writing %s\n", path.c_str());
    return ok;
}

}  // namespace assetgen
