#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Size.h"

namespace engine {

class FontFace;
struct SystemTextStyle;

// Shaped, wrapped and aligned text: glyph positions in pixels with the origin at the top-left
// of the content box (y grows downward to each glyph's baseline). Needs no GL, so labels
// measure the same with the null renderer.
class TextLayout {
public:
    struct Glyph {
        FontFace* face = nullptr;  // kept alive by the layout
        uint32_t index = 0;
        float x = 0.f;
        float baseline = 0.f;
    };

    // HarfBuzz shaping per run of one face, fontconfig choosing faces per character.
    [[nodiscard]] static TextLayout layoutSystemText(const std::string& utf8,
                                                     const SystemTextStyle& style);

    [[nodiscard]] const Size& getContentSize() const { return _contentSize; }
    [[nodiscard]] const std::vector<Glyph>& getGlyphs() const { return _glyphs; }
    [[nodiscard]] int getLineCount() const { return _lineCount; }
    // True when some character had no face with a glyph for it (it would show as a box).
    [[nodiscard]] bool hasMissingGlyphs() const { return _missingGlyphs; }
    // Family names of the faces used, in order of first use.
    [[nodiscard]] std::vector<std::string> getFamilies() const;
    [[nodiscard]] bool isEmpty() const { return _glyphs.empty(); }

    // The text drawn as 8-bit coverage, content-sized (at least 1x1), row 0 at the top.
    [[nodiscard]] std::vector<uint8_t> rasterize(int& width, int& height) const;

private:
    Size _contentSize;
    std::vector<Glyph> _glyphs;
    std::vector<std::shared_ptr<FontFace>> _faces;
    int _lineCount = 0;
    bool _missingGlyphs = false;
};

}  // namespace engine
