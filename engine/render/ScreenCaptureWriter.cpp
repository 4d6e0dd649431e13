/*
 * Checks the buffer against the picture size, reverses the row order into a second buffer and
 * gives that to Image to save; the caller's pixels stay unchanged.
 */
#include "engine/render/ScreenCaptureWriter.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/Image.h"

namespace engine {

bool ScreenCaptureWriter::writeBottomUpRGBA(const std::string& path, int width, int height,
                                            const std::vector<uint8_t>& pixels) {
    // A negative width becomes stride 0 here instead of wrapping to a huge size_t; the next check
    // then refuses it.
    const size_t stride = static_cast<size_t>(width > 0 ? width : 0) * 4;
    if (width <= 0 || height <= 0 || pixels.size() < stride * static_cast<size_t>(height)) {
        logError("capture: %zu bytes do not make a %dx%d picture", pixels.size(), width, height);
        return false;
    }
    std::vector<uint8_t> topDown(stride * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        // With height 3, output row 0 is copied from source row 2, and row 2 from row 0.
        std::memcpy(topDown.data() + stride * static_cast<size_t>(row),
                    pixels.data() + stride * static_cast<size_t>(height - 1 - row), stride);
    }
    Image image;
    if (!image.initWithRgba(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                            std::move(topDown)) ||
        !image.saveToFile(path)) {
        logError("capture: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
