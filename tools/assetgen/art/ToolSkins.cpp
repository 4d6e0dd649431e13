// Drawing tools: pens with their ink line and brushes with their paint stroke. Piece 0 is the
// head, piece 1 the body segment that repeats behind it.
#include <array>
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

void inkDot(cairo_t* cr, double size, Rgb ink) {
    const double c = size / 2;
    pathCircle(cr, c, c, c - 2);
    fillFlat(cr, ink);
    pathCircle(cr, c, c, c * 0.62);
    fillFlat(cr, lighter(ink, 0.12));
}

void pen(cairo_t* cr, int v, int piece) {
    const Rgb ink = skinColor(v);
    if (piece == 1) {
        inkDot(cr, 74, ink);
        return;
    }
    // The tip writes at the bottom centre; the barrel leans up and right.
    cairo_save(cr);
    cairo_translate(cr, 37, 70);
    cairo_rotate(cr, M_PI / 6);
    pathPolygon(cr, {{0, 0}, {-7, -16}, {7, -16}});
    fillFlat(cr, ink);
    pathPolygon(cr, {{-7, -16}, {7, -16}, {9, -24}, {-9, -24}});
    fillShaded(cr, hex(0xe8d0a8), 2);
    pathRoundRect(cr, -10, -70, 20, 48, 5);
    fillShaded(cr, ink, 2.5);
    pathRoundRect(cr, -10, -76, 20, 10, 4);
    fillShaded(cr, hex(0xdcdce4), 2);
    line(cr, 12, -66, 12, -40, hex(0xdcdce4), 3);
    cairo_restore(cr);
}

void paint(cairo_t* cr, int v, int piece) {
    static constexpr std::array<Rgb, 5> colors = {hex(0xff3b4e), hex(0x3f8ef0), hex(0xffd21f),
                                                  hex(0x2fcf6a), hex(0xb565f0)};
    const Rgb col = colors[static_cast<size_t>(v)];
    if (piece == 1) {
        // A dab of paint with a ragged edge.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 24; ++i) {
            const double a = i * 2 * M_PI / 24;
            const double r = 34 + ((i * 7) % 5) * 0.9;
            cairo_line_to(cr, 38 + r * std::cos(a), 38 + r * std::sin(a));
        }
        cairo_close_path(cr);
        fillFlat(cr, col);
        shine(cr, 30, 28, 14, 8, 0.25);
        return;
    }
    // A broad brush: the loaded bristles take most of the picture, a short stout handle.
    cairo_save(cr);
    cairo_translate(cr, 40, 74);
    cairo_rotate(cr, -M_PI / 8);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -24, -8, -19, -30, -17, -40);
    cairo_line_to(cr, 17, -40);
    cairo_curve_to(cr, 19, -30, 24, -8, 0, 0);
    cairo_close_path(cr);
    fillShaded(cr, col, 2.5);
    for (const double x : {-8.0, 0.0, 8.0}) line(cr, x, -36, x * 0.6, -10, darker(col, 0.25), 2);
    shine(cr, -7, -26, 4, 9, 0.45);
    pathRoundRect(cr, -18, -54, 36, 16, 4);
    fillShaded(cr, hex(0xd0d0d8), 2.5);
    pathRoundRect(cr, -8, -76, 16, 24, 7);
    fillShaded(cr, hex(0xc98b4f), 2.5);
    cairo_restore(cr);
}

}  // namespace

void addToolSkins(FrameList& out) {
    addPieces(out, "pen", 9, 2, 74, 74, pen);
    addPieces(out, "paint", 5, 2, 76, 76, paint);
}

}  // namespace assetgen::art
