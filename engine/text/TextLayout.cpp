/*
 * Turns UTF-8 text into positioned glyphs and then into a coverage bitmap. layoutSystemText picks
 * a face per character, shapes each run of one face with HarfBuzz, sums the advances per code
 * point for LineBreaking::wrap, and places the glyphs line by line. rasterize and getFamilies work
 * from the stored glyphs, which hold raw face pointers, so _faces must keep those faces alive.
 */
#include "engine/text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontResolver.h"
#include "engine/text/FontSource.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/SystemTextStyle.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// One shaped glyph, measured in pixels before it has a line. The cluster ties it back to its code
// point, which is how glyphs are matched to the wrapped lines.
struct Shaped {
    FontFace* face;
    uint32_t index;
    uint32_t cluster;  // code point index
    float advance;
    float xOffset;
    float yOffset;
};

}  // namespace

TextLayout TextLayout::layoutSystemText(const std::string& utf8, const SystemTextStyle& style) {
    TextLayout out;
    // Faces are made at whole pixel sizes of at least 1: 12.5 becomes 13, and 0.3 becomes 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    FontResolver& resolver = FontResolver::getInstance();
    const FontSource* primarySource = resolver.primarySource(style.fontName);
    std::shared_ptr<FontFace> primary =
        primarySource ? FontFace::get(*primarySource, pixelSize) : nullptr;
    if (!primary) {
        logError("label: font \"%s\" is missing; the label stays empty", style.fontName.c_str());
        // Fixed dimensions still apply without a font; a negative one becomes 0.
        out._contentSize = {std::max(0.f, style.dimensions.width),
                            std::max(0.f, style.dimensions.height)};
        return out;
    }
    out._faces.push_back(primary);

    const std::vector<uint32_t> cps = decodeUtf8(utf8);
    // Staying with the previous face while it has the character keeps runs long, since shaping
    // cannot join or kern across runs. A newline does not end a run. With no fallback the primary
    // face is used, and its glyph 0 then marks the character as missing.
    auto faceFor = [&](uint32_t cp, FontFace* previous) -> FontFace* {
        if (previous && (previous->hasCharacter(cp) || cp == '\n')) return previous;
        if (primary->hasCharacter(cp)) return primary.get();
        const FontSource* src = resolver.sourceFor(style.fontName, cp);
        std::shared_ptr<FontFace> f = src ? FontFace::get(*src, pixelSize) : nullptr;
        if (!f) return primary.get();
        // The caller gets a raw pointer, so the face is stored here, once, before f goes out of
        // scope.
        if (std::find(out._faces.begin(), out._faces.end(), f) == out._faces.end()) {
            out._faces.push_back(f);
        }
        return f.get();
    };

    // Runs of one face, shaped with the whole text as context.
    std::vector<Shaped> shaped;
    // Stays 0 for code points that own no glyph: a two-character ligature 11 wide gives {11, 0},
    // and several glyphs of one cluster add up.
    std::vector<float> advances(cps.size(), 0.f);
    hb_buffer_t* buffer = hb_buffer_create();
    size_t runStart = 0;
    FontFace* runFace = nullptr;
    auto shapeRun = [&](size_t end) {
        if (!runFace || end <= runStart) return;
        hb_buffer_clear_contents(buffer);
        // Passing the whole array with an offset makes clusters index into cps directly, so
        // runStart need not be added.
        hb_buffer_add_codepoints(buffer, cps.data(), static_cast<int>(cps.size()),
                                 static_cast<unsigned>(runStart), static_cast<int>(end - runStart));
        hb_buffer_guess_segment_properties(buffer);
        // Set after the guess, which may choose right-to-left from the script. Left-to-right keeps
        // clusters ascending, and the placement loop below depends on that.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(runFace->hbFont(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            // Positions are in 64ths of a pixel: 672 becomes 10.5.
            const float adv = static_cast<float>(pos[g].x_advance) / 64.f;
            if (info[g].codepoint == 0 && cps[info[g].cluster] != '\n') out._missingGlyphs = true;
            shaped.push_back({runFace, info[g].codepoint, info[g].cluster, adv,
                              static_cast<float>(pos[g].x_offset) / 64.f,
                              static_cast<float>(pos[g].y_offset) / 64.f});
            advances[info[g].cluster] += adv;
        }
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        FontFace* f = faceFor(cps[i], runFace);
        if (f != runFace) {
            shapeRun(i);
            runStart = i;
            runFace = f;
        }
    }
    // The loop shapes a run only when the face changes, so the last one is still pending.
    shapeRun(cps.size());
    hb_buffer_destroy(buffer);

    const float maxWidth = style.dimensions.width > 0.f ? style.dimensions.width : 0.f;
    const std::vector<LineBreaking::Line> lines = LineBreaking::wrap(cps, advances, maxWidth);
    float textWidth = 0.f;
    for (const auto& l : lines) textWidth = std::max(textWidth, l.width);
    // Taken from the primary face alone, so fallback characters do not change the line spacing.
    const float lineHeight = std::ceil(primary->lineHeight());
    // wrap returns one line even for empty text, hence the separate test for zero height and zero
    // lines.
    const float textHeight = cps.empty() ? 0.f : lineHeight * static_cast<float>(lines.size());
    out._lineCount = cps.empty() ? 0 : static_cast<int>(lines.size());
    out._contentSize.width = maxWidth > 0.f ? maxWidth : std::ceil(textWidth);
    out._contentSize.height = style.dimensions.height > 0.f ? style.dimensions.height : textHeight;

    // Negative when the text is taller than a fixed height: text of 40 in a height of 30 starts at
    // -5 when centred and -10 at the bottom, and rasterize clips the overflow.
    float top = 0.f;
    if (style.vAlignment == TextVAlignment::CENTER) {
        top = std::floor((out._contentSize.height - textHeight) * 0.5f);
    } else if (style.vAlignment == TextVAlignment::BOTTOM) {
        top = out._contentSize.height - textHeight;
    }
    // Moves forward across all lines without restarting. Glyphs of newlines, which lie between
    // lines, are skipped by the while loop.
    size_t g = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float x = 0.f;
        if (style.hAlignment == TextHAlignment::CENTER) {
            // line.width leaves out trailing spaces, so they do not shift the text. A 60-wide line
            // in 100 starts at 20 here, or at 40 when right-aligned.
            x = std::floor((out._contentSize.width - line.width) * 0.5f);
        } else if (style.hAlignment == TextHAlignment::RIGHT) {
            x = out._contentSize.width - line.width;
        }
        const float baseline =
            top + std::round(primary->ascender()) + lineHeight * static_cast<float>(li);
        while (g < shaped.size() && shaped[g].cluster < line.begin) ++g;
        for (; g < shaped.size() && shaped[g].cluster < line.end; ++g) {
            const Shaped& s = shaped[g];
            // Baselines grow downwards while HarfBuzz offsets point up, so yOffset is subtracted.
            out._glyphs.push_back({s.face, s.index, x + s.xOffset, baseline - s.yOffset});
            x += s.advance;
        }
    }
    return out;
}

// Names come in order of first use, and a face that placed no glyph is left out.
std::vector<std::string> TextLayout::getFamilies() const {
    std::vector<std::string> names;
    for (const Glyph& g : _glyphs) {
        const std::string& n = g.face->familyName();
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    return names;
}

std::vector<uint8_t> TextLayout::rasterize(int& width, int& height) const {
    // At least 1 by 1, so an empty layout yields a single transparent pixel instead of an empty
    // buffer.
    width = std::max(1, static_cast<int>(std::ceil(_contentSize.width)));
    height = std::max(1, static_cast<int>(std::ceil(_contentSize.height)));
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const Glyph& g : _glyphs) {
        const FontFace::GlyphBitmap& bm = g.face->glyph(g.index);
        const int ox = static_cast<int>(std::lround(g.x)) + bm.left;
        // bm.top counts up from the baseline to the bitmap's first row: baseline 26 and top 9
        // start at row 17.
        const int oy = static_cast<int>(std::lround(g.baseline)) - bm.top;
        for (int row = 0; row < bm.height; ++row) {
            const int y = oy + row;
            if (y < 0 || y >= height) continue;
            for (int col = 0; col < bm.width; ++col) {
                const int x = ox + col;
                if (x < 0 || x >= width) continue;
                uint8_t& dst = alpha[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                     static_cast<size_t>(x)];
                // Overlapping glyphs keep the stronger coverage; adding could overflow the byte,
                // as 200 + 100 would.
                dst = std::max(dst,
                               bm.alpha[static_cast<size_t>(row) * static_cast<size_t>(bm.width) +
                                        static_cast<size_t>(col)]);
            }
        }
    }
    return alpha;
}

}  // namespace engine
