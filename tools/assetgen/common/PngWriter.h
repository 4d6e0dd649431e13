#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Writes an 8-bit RGBA PNG with no time stamp, so equal pixels give equal bytes. Creates the
// parent folder. False (and one line on stderr) when the file cannot be written.
bool writePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace assetgen
