/*
 * Opens font files at a given pixel size with FreeType, pairs each face with a HarfBuzz font for
 * shaping, and renders glyph bitmaps on demand. FontFace::get looks in a map of weak pointers
 * first and opens the file only when no live face matches. Lifetime rests with the callers and a
 * short keep-alive list, while faces of one file share its mapping.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/io/MappedFile.h"
#include "engine/text/FontSource.h"

namespace engine {

namespace {

FT_Library library() {
    // Runs once, so a failed start is remembered as null and not tried again. The library is not
    // shut down here, so faces destroyed at exit can still be closed.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            logError("fonts: FreeType did not initialise");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

using FaceKey = std::tuple<std::string, int, int>;

// Weak pointers keep no face alive. An expired entry stays until the same path, index and size is
// requested again and replaces it.
std::map<FaceKey, std::weak_ptr<FontFace>>& faces() {
    static std::map<FaceKey, std::weak_ptr<FontFace>> map;
    return map;
}

// Recently used faces stay loaded even while no label holds them: labels are rebuilt often.
std::vector<std::shared_ptr<FontFace>>& keepAlive() {
    static std::vector<std::shared_ptr<FontFace>> list;
    return list;
}

// One mapping per font file while any face uses it: opened by path, FreeType would map the
// whole file again for every size, and the CJK faces come in many sizes.
std::shared_ptr<const MappedFile> mappedFont(const std::string& path) {
    static std::map<std::string, std::weak_ptr<const MappedFile>> files;
    auto& slot = files[path];
    // A file that failed to open leaves an empty slot, so the next request tries again.
    if (auto alive = slot.lock()) return alive;
    auto file = MappedFile::open(path);
    slot = file;
    return file;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::get(const FontSource& source, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and 1 share one face, as do 1024 and 2000.
    if (pixelSize <= 0) pixelSize = 1;
    if (pixelSize > 1024) pixelSize = 1024;
    const FaceKey key{source.path, source.index, pixelSize};
    auto& map = faces();
    if (auto it = map.find(key); it != map.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    if (!library()) return nullptr;
    std::shared_ptr<const MappedFile> file = mappedFont(source.path);
    FT_Face ftFace = nullptr;
    // Where the file cannot be mapped FreeType reads it itself.
    const FT_Error opened =
        file ? FT_New_Memory_Face(library(), file->data(), static_cast<FT_Long>(file->size()),
                                  source.index, &ftFace)
             : FT_New_Face(library(), source.path.c_str(), source.index, &ftFace);
    if (opened != 0) {
        logError("fonts: cannot open font %s", source.path.c_str());
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // Bitmap-only faces offer fixed sizes; take the first.
        if (ftFace->num_fixed_sizes > 0) FT_Select_Size(ftFace, 0);
    }
    std::shared_ptr<FontFace> face(new FontFace());
    // FreeType does not copy a font opened from memory, so the mapping must live as long as the
    // face.
    face->_file = std::move(file);
    face->_face = ftFace;
    // HarfBuzz takes its own reference to the FreeType face; the destructor gives back both.
    face->_hbFont = hb_ft_font_create_referenced(ftFace);
    // The same flags as in glyph(), so the advances used for shaping match the unhinted bitmaps.
    hb_ft_font_set_load_flags(face->_hbFont, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
    // FreeType metrics are in 64ths of a pixel: 1216 becomes 19 and -320 becomes -5. If the font
    // gives no height, the line height falls back to 19 - (-5) = 24.
    face->_ascender = static_cast<float>(ftFace->size->metrics.ascender) / 64.f;
    face->_descender = static_cast<float>(ftFace->size->metrics.descender) / 64.f;
    face->_lineHeight = static_cast<float>(ftFace->size->metrics.height) / 64.f;
    if (face->_lineHeight <= 0.f) face->_lineHeight = face->_ascender - face->_descender;
    face->_familyName = ftFace->family_name ? ftFace->family_name : "";
    map[key] = face;
    auto& keep = keepAlive();
    keep.push_back(face);
    // Holds the 32 faces opened last, oldest first; finding a face in the map does not renew its
    // place. A dropped face is destroyed only if nobody else holds it.
    if (keep.size() > 32) keep.erase(keep.begin());
    return face;
}

void FontFace::releaseIdle() {
    keepAlive().clear();
}

// The mapping is a member, so it is released only after this body has closed the face that reads
// from it.
FontFace::~FontFace() {
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_face) FT_Done_Face(_face);
}

bool FontFace::hasCharacter(uint32_t codepoint) const {
    // Glyph index 0 is the font's missing-character glyph.
    return FT_Get_Char_Index(_face, codepoint) != 0;
}

const FontFace::GlyphBitmap& FontFace::glyph(uint32_t glyphIndex) {
    auto it = _glyphs.find(glyphIndex);
    if (it != _glyphs.end()) return it->second;
    // Stored before rendering, so a glyph that fails stays as an empty bitmap and is not tried
    // again. References to map elements survive later insertions, so callers may keep them while
    // the face lives.
    GlyphBitmap& g = _glyphs[glyphIndex];
    if (FT_Load_Glyph(_face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0 ||
        FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return g;
    }
    const FT_Bitmap& bm = _face->glyph->bitmap;
    // Bitmaps in other formats, such as colour ones, are left empty.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = _face->glyph->bitmap_left;
    g.top = _face->glyph->bitmap_top;
    g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int row = 0; row < g.height; ++row) {
        // Rows may be padded, for example 10 pixels stored in 12 bytes, so each is copied
        // separately into a tightly packed array.
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::copy(src, src + g.width, g.alpha.begin() + static_cast<ptrdiff_t>(row) * g.width);
    }
    return g;
}

}  // namespace engine
