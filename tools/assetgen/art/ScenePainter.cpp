/*
 * Composes scenes from catalogue frames looked up by name. paintFrame is the base: it renders one
 * frame off screen, tints it and places it on the target, and paintBlock and paintSnake stack such
 * frames with paintLabel's text on top. Later calls cover earlier ones, so the painting order
 * matters throughout.
 */
#include "tools/assetgen/art/ScenePainter.h"

#include <cmath>
#include <string>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/Picture.h"

namespace assetgen::art {

bool paintFrame(cairo_t* cr, std::string_view name, double cx, double cy, double scale, Rgb tint,
                double opacity, double rotationDegrees) {
    const FrameDrawing* drawing = findFrame(name);
    if (drawing == nullptr) return false;
    // A separate picture at the frame's own size lets the tint multiply this frame's pixels
    // without touching what is already on the target.
    Picture picture(drawing->width, drawing->height);
    drawing->draw(picture.cr());
    if (tint.r < 1 || tint.g < 1 || tint.b < 1) picture.tint(tint);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDegrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    // Offsetting by half the size puts the frame's middle on the origin, so the scale and rotation
    // set above turn about (cx, cy). A 64 x 64 frame starts at -32, -32.
    cairo_set_source_surface(cr, picture.surface(), -drawing->width / 2.0, -drawing->height / 2.0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    return true;
}

Rgb blockColor(int n) {
    if (n <= 0) return {1, 0, 0};
    const int m = std::min(n, 50);
    // Spreads 1..50 over three ramps of 256 steps. 1 gives 0, cyan; 20 gives 291, a yellowish
    // green with red 35/255; 50 gives 752, nearly red with green 15/255. The cap at 50 keeps the
    // last ramp's green above zero.
    const int a = static_cast<int>((m - 1) * 256.0 * 3 / 50);
    if (a <= 255) return {0, 1, (255 - a) / 255.0};
    if (a <= 511) return {(a - 256) / 255.0, 1, 0};
    return {1, (767 - a) / 255.0, 0};
}

void fieldBackground(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setRgb(cr, hex(0x161616));
    cairo_fill(cr);
    // The menu's drifting lights, fixed in place.
    const double spots[][3] = {{0.2, 0.15, 0.18}, {0.78, 0.3, 0.22}, {0.35, 0.62, 0.2},
                               {0.85, 0.8, 0.16}, {0.1, 0.9, 0.2},   {0.55, 0.05, 0.12}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, s[0] * w, s[1] * h);
        // The radius follows the width alone, so the glow stays round at any aspect ratio.
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, s[2] * w);
        cairo_pattern_add_color_stop_rgba(glow, 0, 0.35, 0.85, 1, 0.10);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.35, 0.85, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
    }
}

void paintLabel(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb color,
                double outline) {
    if (outline > 0) {
        // The outline goes down first so that the letters' fill covers the part of it running
        // inwards.
        pathTextCentered(cr, text, cx, cy, size);
        strokeRound(cr, hex(0x101014), outline);
    }
    textCentered(cr, text, cx, cy, size, color);
}

void paintBlock(cairo_t* cr, double cx, double cy, double size, int number) {
    // The block frame is 124 wide, so a size of 128 shows it at its own size and leaves a small
    // gap between neighbouring cells.
    const double scale = size / 128.0;
    paintFrame(cr, "block3", cx, cy, scale, blockColor(number));
    paintFrame(cr, "block_over", cx, cy, scale * 1.1, kWhite, 220 / 255.0);
    paintLabel(cr, std::to_string(number).c_str(), cx, cy, 50 * scale, hex(0x0a0a0a));
}

void paintSnake(cairo_t* cr, const std::vector<std::pair<double, double>>& points, double scale,
                Rgb color, int length) {
    // Gradient skin: every channel that is not full fades toward white and back along the body.
    for (size_t i = points.size(); i-- > 0;) {
        int k = static_cast<int>(i % 14);
        // Folds the index into a wave: 0 gives t = 0, 7 gives t = 1 (white) and 10 folds to 4. A
        // channel below 1 is replaced by t, so its own value has no effect.
        if (k > 7) k = 14 - k;
        const double t = k / 7.0;
        const Rgb c{color.r >= 1 ? 1 : t, color.g >= 1 ? 1 : t, color.b >= 1 ? 1 : t};
        paintFrame(cr, "circle_64", points[i].first, points[i].second, 0.52 * scale, c);
    }
    if (!points.empty() && length > 0) {
        paintLabel(cr, std::to_string(length).c_str(), points[0].first,
                   points[0].second - 34 * scale, 26 * scale, kWhite, 5 * scale);
    }
}

}  // namespace assetgen::art
