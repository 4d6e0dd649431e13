// Clothes: skirts, t-shirts and caps, each in its own colours and pattern.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

void skirt(cairo_t* cr, int v) {
    // Shirts use v itself, so the same variant number asks for a different colour index here.
    const Rgb col = skinColor(v + 7);
    const double c = 46;
    pathRoundRect(cr, c - 22, 10, 44, 12, 4);
    fillShaded(cr, darker(col, 0.25), 2.5);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c - 22, 22);
    cairo_line_to(cr, c + 22, 22);
    cairo_line_to(cr, c + 40, 78);
    // The hem is six scallops drawn from right to left, each 80 / 6 or about 13.3 wide. x runs
    // from 86 down to 6, where closing the path draws the left side back up to the waist.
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
            // The seven dots fall in two rows: i from 0 to 3 at x 22, 38, 54 and 70 on y 40, then
            // 4 to 6 at 30, 46 and 62 on y 58, below the gaps of the first row.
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
    // The negative direction takes the arc through its lower half, from (25, 6) down to (32, 13)
    // and up to (39, 6). The new sub-path before it keeps a line from joining it to an earlier
    // point.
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
    // Side views, so each reads as headwear and not as a round button: baseball caps with
    // their peaks, a bobble hat and a top hat.
    static constexpr Rgb colors[] = {hex(0xff4d4d), hex(0x3f8ef0), hex(0xffd21f), hex(0x2fcf6a),
                                     hex(0xb565f0), hex(0xff8c1a), hex(0x1fd6d6), hex(0xff6fb5)};
    // Colour repeats every 8 and shape every 4, so v of 1 and 5 are both bobble hats, one blue and
    // one orange.
    const Rgb col = colors[v % 8];
    const Rgb edge = darker(col, 0.45);
    switch (v % 4) {
        case 0:
        case 2: {
            const double flip = v % 4 == 0 ? 1.0 : -1.0;  // which way the peak points
            cairo_save(cr);
            // Moving the origin to x 42 before scaling makes the mirror turn about the middle of
            // the hat. The peak's tip at x 40 lands on 82 with a flip of 1 and on 2 with -1.
            cairo_translate(cr, 42, 0);
            cairo_scale(cr, flip, 1);
            // Peak first, the crown over its root.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 4, 52);
            cairo_curve_to(cr, 20, 50, 34, 52, 40, 60);
            cairo_curve_to(cr, 30, 66, 12, 64, 0, 62);
            cairo_close_path(cr);
            fillShaded(cr, darker(col, 0.2), 2.5, edge);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -34, 62);
            cairo_curve_to(cr, -36, 30, -20, 16, 0, 16);
            cairo_curve_to(cr, 20, 16, 32, 34, 30, 60);
            cairo_close_path(cr);
            fillShaded(cr, col, 3, edge);
            cairo_move_to(cr, 0, 17);
            cairo_curve_to(cr, -6, 30, -8, 46, -6, 61);
            strokeRound(cr, edge, 2);
            pathRoundRect(cr, -34, 56, 64, 8, 4);
            fillShaded(cr, lighter(col, 0.5), 2, edge);
            pathCircle(cr, 0, 15, 4.5);
            fillShaded(cr, darker(col, 0.25), 1.5, edge);
            shine(cr, -12, 28, 9, 6, 0.6);
            // Undoes the shift and the mirror so that they do not carry over into later drawing.
            cairo_restore(cr);
            break;
        }
        case 1:  // bobble hat
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 12, 58);
            cairo_curve_to(cr, 10, 26, 24, 18, 42, 18);
            cairo_curve_to(cr, 60, 18, 74, 26, 72, 58);
            cairo_close_path(cr);
            fillShaded(cr, col, 3, edge);
            for (int i = 0; i < 5; ++i)
                line(cr, 22 + i * 10, 28, 22 + i * 10, 56, darker(col, 0.2), 2);
            // The ribs end at y 56 and the crown at 58, both hidden under this band, which starts
            // at 54 and so has to be painted after them.
            pathRoundRect(cr, 8, 54, 68, 18, 8);
            fillShaded(cr, lighter(col, 0.55), 2.5, edge);
            ball(cr, 42, 14, 11, kWhite, 2);
            break;
        default:  // top hat
            pathEllipse(cr, 42, 66, 38, 9);
            fillShaded(cr, hex(0x3a3a48), 2.5, kInk);
            pathRoundRect(cr, 20, 10, 44, 56, 6);
            fillShaded(cr, hex(0x3a3a48), 2.5, kInk);
            cairo_rectangle(cr, 20, 48, 44, 11);
            // Only the band takes the variant's colour; the hat itself stays dark.
            fillFlat(cr, col);
            shine(cr, 31, 26, 6, 12, 0.45);
            break;
    }
}

}  // namespace

void addWearSkins(FrameList& out) {
    addFamily(out, "skirt", 6, 92, 92, skirt);
    addFamily(out, "shirt", 8, 64, 64, shirt);
    addFamily(out, "cap", 8, 84, 84, cap);
}

}  // namespace assetgen::art
