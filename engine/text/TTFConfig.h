#pragma once

#include <string>

namespace engine {

// A font file and size for labels made from font files.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;

    TTFConfig() = default;
    TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

}  // namespace engine
