// Clothes: skirts, t-shirts and caps, each in its own colours and pattern.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

void skirt(cairo_t* cr, int v) {
    const Rgb col = skinColor(v + 7);
    const double c = 46;
    pathRoundRect(cr, c - 22, 10, 44, 12, 4);
    fillShaded(cr, darker(col, 0.25), 2.5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c - 22, 22);
    cairo_line_to(cr, c + 22, 22);
    cairo_line_to(cr, c + 40, 78);
    for (int i = 0; i < 6; ++i) {
        const double x1 = c + 40 - (i + 1) * 80.0 / 6;
        cairo_curve_to(cr, x1 + 10, 86, x1 + 4, 86, x1, 78);
    }
    cairo_close_path(cr);
    fillShaded(cr, col, 3);
    if (v % 3 == 0) {
        for (int i = 0; i < 5; ++i)
            line(cr, c - 16 + i * 8, 26, c - 32 + i * 16, 76, darker(col, 0.25), 2);
    } else if (v % 3 == 1) {
        for (int i = 0; i < 7; ++i) {
            pathCircle(cr, c - 24 + (i % 4) * 16 + (i / 4) * 8, 40 + (i / 4) * 18, 3.5);
            fillFlat(cr, kWhite);
        }
    } else {
        line(cr, c - 30, 62, c + 30, 62, kWhite, 5);
    }
}

void shirt(cairo_t* cr, int v) {
    const Rgb col = skinColor(v);
    const Rgb trim = v == 8 ? hex(0x3f8ef0) : lighter(col, 0.6);
    pathPolygon(cr, {{20, 6},
                     {26, 6},
                     {32, 12},
                     {38, 6},
                     {44, 6},
                     {62, 18},
                     {54, 32},
                     {48, 28},
                     {48, 60},
                     {16, 60},
                     {16, 28},
                     {10, 32},
                     {2, 18}});
    fillShaded(cr, col, 2.5);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 32, 6, 7, M_PI, 0);
    strokeRound(cr, trim, 3);
    if (v % 2 == 0) {
        pathStar(cr, 32, 36, 10, 4.5, 5);
        fillFlat(cr, trim);
    } else {
        line(cr, 17, 38, 47, 38, trim, 4);
        line(cr, 17, 48, 47, 48, trim, 4);
    }
}

void cap(cairo_t* cr, int v) {
    static constexpr Rgb colors[] = {hex(0xff4d4d), hex(0x3f8ef0), hex(0xffd21f), hex(0x2fcf6a),
                                     hex(0xb565f0), hex(0xff8c1a), hex(0x1fd6d6), hex(0xff6fb5)};
    const Rgb col = colors[v % 8];
    const double c = 42;
    if (v % 2 == 0) {  // baseball cap seen from above, peak forward (up)
        pathEllipse(cr, c, 18, 24, 14);
        fillShaded(cr, darker(col, 0.2), 2.5);
        pathCircle(cr, c, 48, 32);
        fillShaded(cr, col, 3);
        for (int i = 0; i < 3; ++i) line(cr, c, 48, c - 24 + i * 24, 24, darker(col, 0.25), 2);
        pathCircle(cr, c, 48, 4);
        fillFlat(cr, darker(col, 0.3));
    } else {  // sun hat with a band
        pathCircle(cr, c, 44, 38);
        fillShaded(cr, lighter(col, 0.45), 2.5);
        pathCircle(cr, c, 44, 22);
        fillShaded(cr, col, 2.5);
        pathCircle(cr, c, 44, 22);
        strokeRound(cr, darker(col, 0.4), 5);
        shine(cr, c - 8, 36, 8, 5, 0.6);
    }
}

}  // namespace

void addWearSkins(FrameList& out) {
    addFamily(out, "skirt", 6, 92, 92, skirt);
    addFamily(out, "shirt", 8, 64, 64, shirt);
    addFamily(out, "cap", 8, 84, 84, cap);
}

}  // namespace assetgen::art
