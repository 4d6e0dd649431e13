// Round things and keepsakes: billiard and sport balls, planets, flag badges, gems, drops and
// umbrellas.
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

// Draws families of round and ornamental skins, with a variant number v choosing colour, pattern
// or cut. addObjectSkins registers each drawing function with its family name, variant count and
// canvas size, and adds separate body pictures for three of the families. Coordinates are fixed to
// those canvas sizes. Where a function indexes its own colour table there is no bounds check, so v
// must stay below the table's length, and raising a count means extending the table as well.
// Patterns that would spill over a ball are clipped to a slightly smaller circle, after which the
// outline is drawn again.
void billBall(cairo_t* cr, int v) {
    static constexpr std::array<Rgb, 7> colors = {hex(0xffd21f), hex(0x2f6fe0), hex(0xe53935),
                                                  hex(0x7b3fb5), hex(0xff8c1a), hex(0x2e9e4f),
                                                  hex(0x8e2430)};
    const double c = 32;
    const Rgb col = colors[static_cast<size_t>(v)];
    // The printed number is v + 1, so the odd numbers 1, 3, 5 and 7 are solid and 2, 4 and 6 are
    // striped.
    if (v % 2 == 0) {
        ball(cr, c, c, 29, col, 2.5);
    } else {  // striped ball
        ball(cr, c, c, 29, hex(0xf4f4f4), 2.5);
        cairo_save(cr);
        pathCircle(cr, c, c, 28);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, c - 13, 64, 26);
        fillFlat(cr, col);
        // Lifting the clip before the outline matters: at radius 28 it would cut away most of a
        // stroke centred on radius 29.
        cairo_restore(cr);
        pathCircle(cr, c, c, 29);
        strokeRound(cr, kInk, 2.5);
    }
    pathCircle(cr, c, c, 12);
    fillFlat(cr, kWhite);
    textCentered(cr, std::to_string(v + 1).c_str(), c, c, 15, kInk);
    shine(cr, c - 12, c - 14, 8, 5, 0.7);
}

// Variants 0 to 4 have their own case and 5 falls to the default. All share the centre (32, 32)
// and the highlight after the switch.
void sportBall(cairo_t* cr, int v) {
    const double c = 32;
    switch (v) {
        case 0:  // football
            ball(cr, c, c, 29, kWhite, 2.5);
            cairo_save(cr);
            pathCircle(cr, c, c, 28);
            cairo_clip(cr);
            pathRegular(cr, c, c, 10, 5);
            fillFlat(cr, hex(0x1f3f8f));
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                line(cr, c + 10 * std::cos(a), c + 10 * std::sin(a), c + 22 * std::cos(a),
                     c + 22 * std::sin(a), hex(0x1f3f8f), 2.5);
                // These patches are centred on radius 29 and clipped at 28, so roughly their inner
                // halves remain, like panels curving out of sight. They reach in to about radius
                // 21, where they meet the seams that end at 22.
                pathRegular(cr, c + 29 * std::cos(a), c + 29 * std::sin(a), 8, 5, a + M_PI);
                fillFlat(cr, hex(0x1f3f8f));
            }
            cairo_restore(cr);
            pathCircle(cr, c, c, 29);
            strokeRound(cr, hex(0x1f3f8f), 2.5);
            break;
        case 1:  // basketball
            ball(cr, c, c, 29, hex(0xf28a2e), 2.5);
            line(cr, c, 3, c, 61, kInk, 2.5);
            line(cr, 3, c, 61, c, kInk, 2.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c - 34, c, 26, -0.9, 0.9);
            // Without a new sub-path, cairo would join the end of the first seam to the start of
            // this one with a straight line. The arc centres lie outside the ball, so the seams
            // bow toward the middle and come within 8 of it.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + 34, c, 26, M_PI - 0.9, M_PI + 0.9);
            strokeRound(cr, kInk, 2.5);
            break;
        case 2:  // tennis
            ball(cr, c, c, 29, hex(0xd7f23a), 2.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c - 30, c, 24, -1.1, 1.1);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + 30, c, 24, M_PI - 1.1, M_PI + 1.1);
            strokeRound(cr, kWhite, 3.5);
            break;
        case 3:  // baseball
            ball(cr, c, c, 29, hex(0xf6f6f0), 2.5);
            for (const double s : {-1.0, 1.0}) {
                cairo_new_sub_path(cr);
                // The right-hand seam (s = 1) is centred beyond the right edge, so its angles are
                // taken around pi to face the ball; the left one uses angles around 0.
                cairo_arc(cr, c + s * 36, c, 26, s > 0 ? M_PI - 0.8 : -0.8,
                          s > 0 ? M_PI + 0.8 : 0.8);
                strokeRound(cr, hex(0xe53935), 2.5);
            }
            break;
        case 4:  // volleyball
            ball(cr, c, c, 29, hex(0xf8f8f8), 2.5);
            cairo_save(cr);
            pathCircle(cr, c, c, 28);
            cairo_clip(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_translate(cr, c, c);
                cairo_rotate(cr, i * 2 * M_PI / 3);
                cairo_new_sub_path(cr);
                // The arc hangs below a centre 30 above the middle and dips to within 6 of it.
                // Turning it by 120 degrees each time gives three matching seams.
                cairo_arc(cr, 0, -30, 24, 0.4, M_PI - 0.4);
                cairo_restore(cr);
                strokeRound(cr, hex(0x2f6fe0), 3);
            }
            cairo_restore(cr);
            pathCircle(cr, c, c, 29);
            strokeRound(cr, kInk, 2.5);
            break;
        default:  // beach ball
            for (int i = 0; i < 6; ++i) {
                // Starting at the centre makes each arc a closed 60-degree wedge. The white cap
                // painted last hides the point where the six tips meet.
                cairo_move_to(cr, c, c);
                cairo_arc(cr, c, c, 29, i * M_PI / 3, (i + 1) * M_PI / 3);
                cairo_close_path(cr);
                fillFlat(cr, skinColor(i));
            }
            pathCircle(cr, c, c, 29);
            strokeRound(cr, kInk, 2.5);
            pathCircle(cr, c, c, 6);
            fillFlat(cr, kWhite);
            break;
    }
    shine(cr, c - 11, c - 13, 9, 6, 0.55);
}

void planet(cairo_t* cr, int v) {
    static constexpr std::array<Rgb, 8> colors = {hex(0x3f8ef0), hex(0xe8a04a), hex(0xd94a3a),
                                                  hex(0x9fd9ff), hex(0xc9a06b), hex(0x6ad06a),
                                                  hex(0xb58cf0), hex(0xffd966)};
    const double c = 36;
    const Rgb col = colors[static_cast<size_t>(v)];
    // Picks variants 1, 4 and 7 out of the eight.
    const bool ringed = v % 3 == 1;
    auto ringArc = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 34, from, to);
        // The squash to 0.3 must be undone before stroking. Otherwise the pen would be flattened
        // too, and the ring's line would vary in thickness around the ellipse.
        cairo_restore(cr);
        strokeRound(cr, lighter(col, 0.5), 5);
    };
    // The upper half of the ring goes down before the ball and the lower half after it, so the
    // ring seems to pass behind and then in front.
    if (ringed) ringArc(M_PI, 2 * M_PI);
    ball(cr, c, c, 24, col, 2.5);
    cairo_save(cr);
    pathCircle(cr, c, c, 23);
    cairo_clip(cr);
    if (v == 0) {  // oceans and land
        pathEllipse(cr, c - 8, c - 6, 9, 6);
        pathEllipse(cr, c + 10, c + 8, 8, 5);
        fillFlat(cr, hex(0x4fc46a));
    } else if (v % 2 == 1) {  // bands
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, 0, c - 14 + i * 11, 72, 4);
            fillFlat(cr, darker(col, 0.2), 0.7);
        }
    } else {  // craters
        for (const auto& [x, y] : {Pt{-8, -7}, Pt{9, 4}, Pt{-4, 11}}) {
            pathCircle(cr, c + x, c + y, 4.5);
            fillFlat(cr, darker(col, 0.22), 0.8);
        }
    }
    // The clip has to end here, or the front half of the ring would be cut off at the planet's
    // edge.
    cairo_restore(cr);
    shine(cr, c - 9, c - 10, 8, 6, 0.5);
    if (ringed) ringArc(0, M_PI);
}

void flag(cairo_t* cr, int v) {
    // Made-up flags on a round badge: stripes, a cross, a disc or a star.
    const double c = 32;
    cairo_save(cr);
    pathCircle(cr, c, c, 28);
    cairo_clip(cr);
    const Rgb a = skinColor(v), b = skinColor(v + 4), w = kWhite;
    // The five layouts repeat after v = 4. Variants 5 to 9 reuse them with other colour indexes
    // and add a triangle on the left, so v = 7 is the disc layout with a triangle.
    const int style = v % 5;
    cairo_rectangle(cr, 0, 0, 64, 64);
    // This base coat covers the whole badge, so the first stripe and the cross or star background
    // need no shape of their own. The disc layout swaps the roles: white ground, coloured disc.
    fillFlat(cr, style == 2 ? w : a);
    if (style == 0) {
        cairo_rectangle(cr, 0, 22, 64, 20);
        fillFlat(cr, w);
        cairo_rectangle(cr, 0, 42, 64, 22);
        fillFlat(cr, b);
    } else if (style == 1) {
        cairo_rectangle(cr, 22, 0, 20, 64);
        fillFlat(cr, w);
        cairo_rectangle(cr, 42, 0, 22, 64);
        fillFlat(cr, b);
    } else if (style == 2) {
        pathCircle(cr, c, c, 13);
        fillFlat(cr, a);
    } else if (style == 3) {
        cairo_rectangle(cr, 22, 0, 12, 64);
        cairo_rectangle(cr, 0, 26, 64, 12);
        fillFlat(cr, w);
    } else {
        pathStar(cr, c, c + 1, 16, 7, 5);
        fillFlat(cr, hex(0xffe14d));
    }
    if (v >= 5) {
        pathPolygon(cr, {{0, 0}, {26, 32}, {0, 64}});
        fillFlat(cr, v % 2 == 0 ? hex(0x1f3f8f) : hex(0x2a2a33));
    }
    cairo_restore(cr);
    // The white ring spans radius 26.5 to 30.5 and covers the clipped edge at 28. The ink ring
    // reaches 31.75, just inside the 64-pixel canvas.
    pathCircle(cr, c, c, 28.5);
    strokeRound(cr, kWhite, 4);
    pathCircle(cr, c, c, 31);
    strokeRound(cr, kInk, 1.5);
    shine(cr, c - 10, c - 14, 11, 6, 0.45);
}

void gem(cairo_t* cr, int v) {
    // Variant 8 takes colour 9 instead of 8; the other variants use their own number.
    const Rgb col = skinColor(v == 8 ? 9 : v);
    const Rgb edge = darker(col, 0.5);
    const double c = 44;
    // v % 3 selects the cut, so the nine variants give three of each: 0, 3 and 6 are this one.
    if (v % 3 == 0) {  // brilliant
        pathPolygon(cr, {{22, 18}, {66, 18}, {84, 38}, {44, 82}, {4, 38}});
        fillShaded(cr, col, 3, edge);
        pathPolygon(cr, {{22, 18}, {34, 38}, {4, 38}});
        pathPolygon(cr, {{66, 18}, {84, 38}, {54, 38}});
        fillFlat(cr, lighter(col, 0.45));
        pathPolygon(cr, {{34, 38}, {54, 38}, {44, 82}});
        fillFlat(cr, lighter(col, 0.2));
        pathPolygon(cr, {{22, 18}, {66, 18}, {84, 38}, {44, 82}, {4, 38}});
        strokeRound(cr, edge, 3);
    } else if (v % 3 == 1) {  // emerald cut
        pathPolygon(
            cr, {{24, 10}, {64, 10}, {78, 24}, {78, 64}, {64, 78}, {24, 78}, {10, 64}, {10, 24}});
        fillShaded(cr, col, 3, edge);
        pathRoundRect(cr, 26, 26, 36, 36, 4);
        fillFlat(cr, lighter(col, 0.3));
        // Each row is one line, from an outer corner (x0, y0) to the matching corner of the inner
        // table (x1, y1).
        for (const auto& [x0, y0, x1, y1] : std::array<std::array<double, 4>, 4>{
                 {{24, 10, 26, 26}, {64, 10, 62, 26}, {64, 78, 62, 62}, {24, 78, 26, 62}}}) {
            line(cr, x0, y0, x1, y1, edge, 2);
        }
    } else {  // trillion: a three-sided cut, with facets from its table to each corner
        pathPolygon(cr, {{44, 6}, {84, 76}, {4, 76}});
        fillShaded(cr, col, 3, edge);
        pathPolygon(cr, {{44, 30}, {62, 62}, {26, 62}});
        fillFlat(cr, lighter(col, 0.35));
        for (const auto& [x0, y0, x1, y1] : std::array<std::array<double, 4>, 3>{
                 {{44, 6, 44, 30}, {84, 76, 62, 62}, {4, 76, 26, 62}}}) {
            line(cr, x0, y0, x1, y1, edge, 2);
        }
        // The facet lines run into the corners, so the silhouette is traced again to leave a clean
        // edge on top.
        pathPolygon(cr, {{44, 6}, {84, 76}, {4, 76}});
        strokeRound(cr, edge, 3);
    }
    pathStar(cr, c - 16, c - 18, 10, 2.5, 4);
    fillFlat(cr, kWhite, 0.9);
}

void drop(cairo_t* cr, int v) {
    static constexpr std::array<Rgb, 5> colors = {hex(0x3fb8ff), hex(0x5fe0d0), hex(0x8aa8ff),
                                                  hex(0xff7ab0), hex(0x7ae07a)};
    const Rgb col = colors[static_cast<size_t>(v)];
    const double c = 56;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c, 6);
    cairo_curve_to(cr, c + 20, 34, c + 44, 56, c + 40, 76);
    // The arc begins 0.1 radians below horizontal, at about (c + 39.8, 76), almost exactly where
    // the curve before it ends, so the side flows into the round bottom. Its lowest point, 72 + 40
    // = 112, touches the canvas edge.
    cairo_arc(cr, c, 72, 40, 0.1, M_PI - 0.1);
    cairo_curve_to(cr, c - 44, 56, c - 20, 34, c, 6);
    cairo_close_path(cr);
    fillShaded(cr, col, 4, darker(col, 0.45));
    shine(cr, c - 16, 66, 10, 18, 0.7);
    // Only variants 1 and 3 of the five get a face.
    if (v % 2 == 1) cuteFace(cr, c, 80, 24);
}

void umbrella(cairo_t* cr, int v) {
    // The canopy fills the picture's width; a short shaft and hook hang below it.
    const Rgb a = skinColor(v), b = lighter(skinColor(v), 0.55);
    const double c = 40;
    line(cr, c, 44, c, 66, hex(0x555560), 5);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c - 8, 66, 8, 0, M_PI);
    strokeRound(cr, hex(0x555560), 5);
    for (int i = 0; i < 4; ++i) {
        // Four panels of width 19 span x = 2 to 78. Each is a wedge from the tip (40, 6) with a
        // scalloped lower edge, in alternating colours.
        const double x0 = 2 + i * 19;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, c, 6);
        cairo_line_to(cr, x0, 46);
        cairo_curve_to(cr, x0 + 6, 39, x0 + 13, 39, x0 + 19, 46);
        cairo_close_path(cr);
        fillFlat(cr, i % 2 == 0 ? a : b);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 2, 46);
    cairo_curve_to(cr, 2, 18, 22, 6, c, 6);
    cairo_curve_to(cr, 58, 6, 78, 18, 78, 46);
    strokeRound(cr, kInk, 3);
    for (int i = 0; i < 4; ++i) {
        const double x0 = 2 + i * 19;
        cairo_move_to(cr, x0, 46);
        // Uses the same control points as the panels' lower edges, so the ink follows the colour
        // boundary; change both loops together.
        cairo_curve_to(cr, x0 + 6, 39, x0 + 13, 39, x0 + 19, 46);
    }
    strokeRound(cr, kInk, 2.5);
    shine(cr, 24, 20, 9, 5, 0.5);
    pathCircle(cr, c, 5, 4);
    fillFlat(cr, kInk);
}

}  // namespace

void addObjectSkins(FrameList& out) {
    // The counts 7 here, 8 for planet and 5 for water equal the lengths of the colour tables those
    // functions index.
    addFamily(out, "bill_ball", 7, 64, 64, billBall);
    addBody(out, "bill_ball", 64, 64, [](cairo_t* cr) { boldSparkle(cr, 64, hex(0xffd21f)); });
    addFamily(out, "ball", 6, 64, 64, sportBall);
    addFamily(out, "planet", 8, 72, 72, planet);
    addFamily(out, "flag", 10, 64, 64, flag);
    addFamily(out, "jewel", 9, 88, 88, gem);
    addFamily(out, "water", 5, 112, 112, drop);
    addBody(out, "water", 96, 96, [](cairo_t* cr) {
        // The splash is laid out in a 72-unit square and enlarged by 4/3 to fill the 96-pixel
        // canvas.
        cairo_scale(cr, 96.0 / 72.0, 96.0 / 72.0);
        // A splash: a crown of fat outlined drops over a pool.
        pathEllipse(cr, 36, 58, 32, 10);
        fillShaded(cr, hex(0x3fb8ff), 2.5, hex(0x1f5f9f));
        for (int i = 0; i < 5; ++i) {
            // Five drops fan out around straight up in steps of 0.62 radians. The middle one is
            // centred at (36, 14) and the outer two at about y = 35.6, which forms the crown.
            const double a = -M_PI / 2 + (i - 2) * 0.62;
            pathEllipse(cr, 36 + 26 * std::cos(a), 46 + 32 * std::sin(a), 7, 9);
            fillShaded(cr, hex(0x7fd4ff), 2.5, hex(0x1f5f9f));
        }
    });
    addFamily(out, "umbrella", 7, 80, 80, umbrella);
    addBody(out, "umbrella", 16, 40, [](cairo_t* cr) { connector(cr, 16, 40, kWhite, 8); });
}

}  // namespace assetgen::art
