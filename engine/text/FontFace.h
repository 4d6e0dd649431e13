#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class MappedFile;
struct FontSource;

// One face at one pixel size, with its HarfBuzz font and rendered glyphs. Faces are shared by
// every label that uses the same file, index and size; the faces of one file share a single
// mapping of it.
class FontFace {
public:
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;  // from the pen to the bitmap's left edge
        int top = 0;   // from the baseline up to the bitmap's top edge
        std::vector<uint8_t> alpha;
    };

    // Null with one log line when the file cannot be read as a font.
    [[nodiscard]] static std::shared_ptr<FontFace> get(const FontSource& source, int pixelSize);
    // Lets go of the faces kept for labels to come that no label holds now: after a change of
    // language the old one's faces (and the glyphs they rendered) are not wanted again soon.
    static void releaseIdle();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] bool hasCharacter(uint32_t codepoint) const;
    [[nodiscard]] hb_font_t* hbFont() const { return _hbFont; }
    [[nodiscard]] float ascender() const { return _ascender; }
    [[nodiscard]] float descender() const { return _descender; }  // negative: below the baseline
    [[nodiscard]] float lineHeight() const { return _lineHeight; }
    [[nodiscard]] const std::string& familyName() const { return _familyName; }
    // Rendered once and kept; an empty bitmap for glyphs with no ink.
    const GlyphBitmap& glyph(uint32_t glyphIndex);

private:
    FontFace() = default;

    std::shared_ptr<const MappedFile> _file;  // FreeType reads the face from it
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _hbFont = nullptr;
    float _ascender = 0.f;
    float _descender = 0.f;
    float _lineHeight = 0.f;
    std::string _familyName;
    std::unordered_map<uint32_t, GlyphBitmap> _glyphs;
};

}  // namespace engine
