// Writes the bitmap font "fonts/PT_Caption.fnt" (BMFont text format) and its page, rendered
// from a bold sans through FreeType, made heavier and rounded, in white so the game can tint it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/FontFinder.h"
#include "tools/assetgen/art/FontPreview.h"
#include "tools/assetgen/art/GlyphRounding.h"
#include "tools/assetgen/art/RectPacker.h"
#include "tools/assetgen/common/PngWriter.h"
#include "tools/assetgen/common/TextFile.h"

namespace assetgen::art {
namespace {

constexpr int kPixelSize = 72;
constexpr int kEmbolden = 3;  // extra stroke in pixels, for the heavy look at small scales
constexpr double kCornerRadius = 4.5;
constexpr int kSupersample = 4;  // the glyphs are shaped at this many times their size
// Kept on each side of a glyph, so neighbours on the page stay at least 4 pixels apart; the
// spacing in the fnt text states that 4.
constexpr int kPad = 2;
constexpr int kPageWidth = 1024;

// One character on its way to the page. left and top place the bitmap relative to the pen and the
// baseline, as in FreeType; coverage has width * height bytes, row by row without padding; place
// is the padded rectangle on the page, so the bitmap begins kPad inside it.
struct Glyph {
    unsigned code = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
    PackRect place;
};

// Printable ASCII: digits, signs, letters and the punctuation the labels show.
std::vector<unsigned> charset() {
    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c) codes.push_back(c);
    return codes;
}

// Owns one FreeType library and one face. Copying is off because two owners would release the same
// handles. open() is for one call per object, since a second would overwrite handles still in use.
class FreeTypeFace {
public:
    FreeTypeFace() = default;
    ~FreeTypeFace() {
        // The face goes first: it belongs to the library, and FT_Done_FreeType would discard it
        // along with its own data.
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool open(const std::string& file, int pixelSize) {
        // Stops at the first failure; whatever was opened by then stays in the members for the
        // destructor. A width of 0 tells FreeType to use the height for both.
        return FT_Init_FreeType(&library_) == 0 &&
               FT_New_Face(library_, file.c_str(), 0, &face_) == 0 &&
               FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    }
    [[nodiscard]] FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// `big` is the face at kSupersample times the font's size: the glyph is shaped there (grown
// for weight, corners rounded) and scaled down.
bool renderGlyph(FT_Face big, unsigned code, Glyph& glyph) {
    glyph.code = code;
    // Hinting would snap the shape to the large pixel grid, which means nothing after shrinking;
    // embedded bitmaps are refused so that the outline itself is rendered.
    if (FT_Load_Char(big, code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
    FT_GlyphSlot slot = big->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap raw;
    raw.width = static_cast<int>(bitmap.width);
    raw.height = static_cast<int>(bitmap.rows);
    raw.left = slot->bitmap_left;
    raw.top = slot->bitmap_top;
    raw.coverage.resize(static_cast<size_t>(raw.width) * raw.height);
    // Copies row by row because pitch, the byte distance between rows, may be larger than the
    // width. The copy is needed at all because the next load overwrites the slot. A glyph without
    // rows leaves coverage empty.
    for (int y = 0; y < raw.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + raw.width,
                  raw.coverage.begin() + static_cast<ptrdiff_t>(y) * raw.width);
    }
    const GlyphBitmap shaped = roundAndShrink(raw, kSupersample, kEmbolden / 2.0, kCornerRadius);
    glyph.width = shaped.width;
    glyph.height = shaped.height;
    // The growth spreads half the extra stroke to each side of the pen's path.
    glyph.left = shaped.left + kEmbolden / 2;
    glyph.top = shaped.top;
    // advance.x is in 1/64 pixels of the big face: 11520 gives 180 there, 45 at the font's size
    // and 48 with the extra stroke.
    glyph.advance =
        static_cast<int>(std::lround(slot->advance.x / 64.0 / kSupersample)) + kEmbolden;
    glyph.coverage = shaped.coverage;
    return true;
}

bool generateFont(const Context& ctx) {
    const std::string file = findFontFile("DejaVu Sans:bold");
    if (file.empty()) return false;
    // Two sizes of the same face: ftBig at 288 pixels supplies the shapes and advances, ft at 72
    // the line metrics and kerning, which need no scaling down.
    FreeTypeFace ft;
    FreeTypeFace ftBig;
    if (!ft.open(file, kPixelSize) || !ftBig.open(file, kPixelSize * kSupersample)) {
        std::fprintf(stderr, "assetgen: FreeType cannot open %s\n", file.c_str());
        return false;
    }
    FT_Face face = ft.face();

    std::vector<Glyph> glyphs;
    for (unsigned code : charset()) {
        Glyph glyph;
        if (!renderGlyph(ftBig.face(), code, glyph)) {
            std::fprintf(stderr, "assetgen: no glyph %u in %s\n", code, file.c_str());
            return false;
        }
        glyphs.push_back(std::move(glyph));
    }

    // Tall glyphs first pack tightest; the code breaks ties so the page is stable.
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        return a.height != b.height ? a.height > b.height : a.code < b.code;
    });
    std::vector<PackRect> sizes;
    // A 0x0 glyph counts as 1x1 and gets a 5x5 rectangle, so each glyph has a place and sizes
    // keeps the same indices as glyphs.
    for (const auto& g : glyphs)
        sizes.push_back({0, 0, std::max(1, g.width) + 2 * kPad, std::max(1, g.height) + 2 * kPad});
    const auto packed = packAll(sizes, kPageWidth, 2048);
    if (!packed) {
        std::fprintf(stderr, "assetgen: font glyphs do not fit a page\n");
        return false;
    }
    RgbaImage page;
    page.width = packed->width;
    page.height = packed->height;
    page.pixels.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        // Stored in the glyph because the sort by code below breaks the link between glyphs and
        // packed->places.
        g.place = packed->places[i];
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const size_t at = (static_cast<size_t>(g.place.y + kPad + y) * page.width +
                                   g.place.x + kPad + x) *
                                  4;
                // Inside a glyph's box the colour is white even where coverage is 0; the shape
                // lives in the alpha alone.
                page.pixels[at + 0] = 255;
                page.pixels[at + 1] = 255;
                page.pixels[at + 2] = 255;
                page.pixels[at + 3] = g.coverage[static_cast<size_t>(y) * g.width + x];
            }
        }
    }

    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    const int lineHeight =
        static_cast<int>(std::lround(face->size->metrics.height / 64.0)) + kEmbolden;
    // FreeType's metrics are in 1/64 pixels. base is the distance from the top of a line to its
    // baseline, moved down by 1, the integer half of the 3 extra pixels.
    const int base =
        static_cast<int>(std::lround(face->size->metrics.ascender / 64.0)) + kEmbolden / 2;
    FontLayout layout;
    layout.page = &page;
    layout.lineHeight = lineHeight;
    std::string fnt;
    fnt += "info face=\"PT Caption\" size=" + std::to_string(kPixelSize) +
           " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=" +
           std::to_string(2 * kPad) + "," + std::to_string(2 * kPad) + " outline=0\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) +
           " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    fnt += "page id=0 file=\"PT_Caption.png\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const auto& g : glyphs) {
        // A blank glyph keeps its advance, so it moves the pen without drawing. For the others
        // yoffset runs down from the line's top: with base 68 and top 54 the bitmap starts 14
        // pixels below it.
        const bool blank = g.width == 0 || g.height == 0;
        fnt += "char id=" + std::to_string(g.code) + " x=" + std::to_string(g.place.x + kPad) +
               " y=" + std::to_string(g.place.y + kPad) +
               " width=" + std::to_string(blank ? 0 : g.width) +
               " height=" + std::to_string(blank ? 0 : g.height) +
               " xoffset=" + std::to_string(blank ? 0 : g.left) +
               " yoffset=" + std::to_string(blank ? 0 : base - g.top) +
               " xadvance=" + std::to_string(g.advance) + " page=0 chnl=15\n";
        layout.glyphs[g.code] = {g.place.x + kPad,
                                 g.place.y + kPad,
                                 blank ? 0 : g.width,
                                 blank ? 0 : g.height,
                                 blank ? 0 : g.left,
                                 blank ? 0 : base - g.top,
                                 g.advance};
    }
    std::vector<std::string> kerning;
    if (FT_HAS_KERNING(face)) {
        for (const auto& a : glyphs) {
            for (const auto& b : glyphs) {
                FT_Vector delta{0, 0};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code),
                                   FT_Get_Char_Index(face, b.code), FT_KERNING_DEFAULT,
                                   &delta) != 0) {
                    continue;
                }
                // delta is in 1/64 pixels, so -128 gives -2. Pairs that round to 0 are left out of
                // the file and the preview layout alike.
                const long amount = std::lround(delta.x / 64.0);
                if (amount != 0) {
                    layout.kerning[{a.code, b.code}] = static_cast<int>(amount);
                    kerning.push_back("kerning first=" + std::to_string(a.code) +
                                      " second=" + std::to_string(b.code) +
                                      " amount=" + std::to_string(amount) + "\n");
                }
            }
        }
    }
    fnt += "kernings count=" + std::to_string(kerning.size()) + "\n";
    for (const auto& k : kerning) fnt += k;

    const auto folder = ctx.outDir / "fonts";
    // The writes stop at the first failure. layout points to the local page, so the preview has to
    // be drawn before this function returns; it goes to a review folder next to outDir.
    return writePng(folder / "PT_Caption.png", page) &&
           writeTextFile(folder / "PT_Caption.fnt", fnt) &&
           writeFontPreview(ctx.outDir.parent_path() / "review" / "font_sample.png", layout);
}

// Constructing this object is what puts generateFont on the generators() list.
const GeneratorRegistrar registrar("art-font", generateFont);

}  // namespace
}  // namespace assetgen::art
