#pragma once

#include <filesystem>
#include <map>
#include <utility>

#include "tools/assetgen/common/PngWriter.h"

namespace assetgen::art {

// One glyph as the .fnt file describes it.
struct FontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct FontLayout {
    const RgbaImage* page = nullptr;
    std::map<unsigned, FontGlyph> glyphs;
    std::map<std::pair<unsigned, unsigned>, int> kerning;
    int lineHeight = 0;
};

// A review picture of sample labels laid out from the font's own metrics at the scales the
// game uses (0.36 lengths, 0.74 blocks, 1.4 the game-over score), tinted as the game tints.
bool writeFontPreview(const std::filesystem::path& path, const FontLayout& font);

}  // namespace assetgen::art
