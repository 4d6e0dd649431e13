#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Turns pixels read back from GL (rows bottom-up) into a PNG file.
class ScreenCaptureWriter {
public:
    // False with one log line when the size does not match or the file cannot be written.
    static bool writeBottomUpRGBA(const std::string& path, int width, int height,
                                  const std::vector<uint8_t>& pixels);
};

}  // namespace engine
