#include "engine/render/ScreenCaptureWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

bool ScreenCaptureWriter::writeBottomUpRGBA(const std::string& path, int width, int height,
                                            const std::vector<uint8_t>& pixels) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || pixels.size() < stride * static_cast<size_t>(height)) {
        logError("capture: %zu bytes do not make a %dx%d picture", pixels.size(), width, height);
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        logError("capture: cannot write %s", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        logError("capture: out of memory for %s", path.c_str());
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        logError("capture: writing %s failed", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = height - 1; row >= 0; --row) {
        png_write_row(png, pixels.data() + stride * static_cast<size_t>(row));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) {
        logError("capture: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
