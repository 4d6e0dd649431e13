/*
 * Draws sample text with a bitmap font's own metrics and saves the sheet as a PNG. The font page
 * is first turned into one surface per text colour; drawText then walks a string, applies kerning
 * and paints glyph cells cut from that surface. The pen position it returns also serves to measure
 * a label before centring it. `font.page` must be set before the call.
 */
#include "tools/assetgen/art/FontPreview.h"

#include <string>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/art/ScenePainter.h"

namespace assetgen::art {
namespace {

// The font page as a Cairo surface so glyphs can be painted scaled and tinted.
Picture pageSurface(const RgbaImage& page, Rgb tint) {
    Picture picture(page.width, page.height);
    cairo_surface_flush(picture.surface());
    unsigned char* data = cairo_image_surface_get_data(picture.surface());
    const int stride = cairo_image_surface_get_stride(picture.surface());
    for (int y = 0; y < page.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < page.width; ++x) {
            // Only the page's alpha is read; the colour comes from `tint`. Cairo wants colours
            // multiplied by alpha, so with a = 128 a channel of 0.5 is stored as 64.
            const uint32_t a = page.pixels[(static_cast<size_t>(y) * page.width + x) * 4 + 3];
            const auto channel = [&](double c) { return static_cast<uint32_t>(c * a + 0.5); };
            row[x] = (a << 24) | (channel(tint.r) << 16) | (channel(tint.g) << 8) | channel(tint.b);
        }
    }
    cairo_surface_mark_dirty(picture.surface());
    return picture;
}

// Lays out text from the pen at (x, top) and returns the pen's end.
double drawText(cairo_t* cr, const FontLayout& font, const Picture& page, const std::string& text,
                double x, double top, double scale) {
    unsigned previous = 0;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        const auto it = font.glyphs.find(code);
        // A character the font lacks takes no room and leaves `previous` alone, so kerning joins
        // the characters on either side of it.
        if (it == font.glyphs.end()) continue;
        const auto kern = font.kerning.find({previous, code});
        if (kern != font.kerning.end()) x += kern->second * scale;
        const FontGlyph& g = it->second;
        if (g.width > 0 && g.height > 0) {
            cairo_save(cr);
            cairo_translate(cr, x + g.xOffset * scale, top + g.yOffset * scale);
            cairo_scale(cr, scale, scale);
            cairo_rectangle(cr, 0, 0, g.width, g.height);
            cairo_clip(cr);
            // Shifts the page so this glyph's cell starts at the origin; the clip keeps
            // neighbouring cells out.
            cairo_set_source_surface(cr, page.surface(), -g.x, -g.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        x += g.xAdvance * scale;
        previous = code;
    }
    return x;
}

}  // namespace

bool writeFontPreview(const std::filesystem::path& path, const FontLayout& font) {
    Picture sheet(900, 600);
    cairo_t* cr = sheet.cr();
    fieldBackground(cr, 900, 600);
    const Picture white = pageSurface(*font.page, kWhite);
    const Picture dark = pageSurface(*font.page, hex(0x0a0a0a));
    const char* samples[] = {"0123456789", "1,234,567", "+5 x2 100%", "Zandoriks AV To, yes!"};
    double y = 16;
    for (const double scale : {0.36, 0.74, 1.4}) {
        for (const char* text : samples) {
            // Both pointers come from `samples`, so comparing addresses is enough to pick the one
            // text shown at the largest scale.
            if (scale > 1 && text != samples[1]) continue;
            drawText(cr, font, white, text, 20, y, scale);
            y += font.lineHeight * scale + 6;
        }
    }
    // Block numbers: dark digits on a tinted block, as the play field shows them.
    for (int i = 0; i < 5; ++i) {
        const int numbers[] = {1, 9, 17, 34, 50};
        const double cx = 560 + i * 68, cy = 70;
        paintFrame(cr, "block3", cx, cy, 0.5, blockColor(numbers[i]));
        const std::string text = std::to_string(numbers[i]);
        // Drawn far above the sheet just to measure: the pen starts at 0, so where it ends is the
        // width.
        const double width = drawText(cr, font, dark, text, 0, -1000, 0.74 * 0.5);
        drawText(cr, font, dark, text, cx - width / 2, cy - font.lineHeight * 0.74 * 0.5 / 2,
                 0.74 * 0.5);
    }
    return writePng(path, sheet.toRgba());
}

}  // namespace assetgen::art
