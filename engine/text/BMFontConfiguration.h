#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// An AngelCode bitmap font description (the .fnt text format): glyph rectangles on PNG pages,
// line metrics and kerning pairs. Page file names are relative to the .fnt's folder.
class BMFontConfiguration {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0;  // from the pen and the line top to the glyph's top-left
        int xAdvance = 0;
        int page = 0;
    };

    // Resolves the file through the search paths and caches the result by full path; null with
    // one log line when missing or malformed.
    [[nodiscard]] static std::shared_ptr<const BMFontConfiguration> load(
        const std::string& fntFile);
    // `sourceName` names the text in log lines.
    [[nodiscard]] static std::shared_ptr<BMFontConfiguration> parse(std::string_view text,
                                                                    const std::string& sourceName);
    // A fixed-cell font: characters from `startChar` on, one per itemWidth x itemHeight cell of
    // a pageWidth x pageHeight picture, row by row from the top-left. Null when no cell fits.
    [[nodiscard]] static std::shared_ptr<BMFontConfiguration> charMap(int pageWidth, int pageHeight,
                                                                      int itemWidth, int itemHeight,
                                                                      uint32_t startChar);

    [[nodiscard]] const Glyph* glyph(uint32_t codepoint) const;
    [[nodiscard]] int kerning(uint32_t first, uint32_t second) const;
    [[nodiscard]] int getLineHeight() const { return _lineHeight; }
    [[nodiscard]] int getBase() const { return _base; }
    [[nodiscard]] int getFontSize() const { return _fontSize; }
    [[nodiscard]] const std::vector<std::string>& getPageFiles() const { return _pages; }
    [[nodiscard]] size_t getGlyphCount() const { return _glyphs.size(); }

private:
    int _lineHeight = 0;
    int _base = 0;
    int _fontSize = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    std::vector<std::string> _pages;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, int> _kernings;
};

}  // namespace engine
