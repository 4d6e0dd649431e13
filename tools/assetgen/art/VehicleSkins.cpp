// Skins that travel: cars, rockets, saucers, planes, boats, balloons (all pointing up) and
// the white wheels and gears that the palette tints.
#include <array>
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

// Window colour shared by the car, the airplane and the vessel.
constexpr Rgb kGlass = hex(0x2a3b5c);

void car(cairo_t* cr, int v) {
    const Rgb body = skinColor(v);
    // The wheels go down first: each is 12 wide from x 4 or 56, and the body from 10 to 62 then
    // covers the inner 6, leaving 6 showing on either side.
    for (const double y : {22.0, 86.0}) {
        for (const double x : {4.0, 56.0}) {
            pathRoundRect(cr, x, y, 12, 24, 4);
            fillFlat(cr, hex(0x1d1d22));
        }
    }
    pathRoundRect(cr, 10, 6, 52, 116, 20);
    fillShaded(cr, body, 3);
    // Stripes follow v % 3: remainder 0 gives one wide stripe, 1 gives two thin ones and 2 leaves
    // the paint plain. They must come before the glass and the roof panel, which cover them.
    if (v % 3 == 0) {
        cairo_rectangle(cr, 31, 8, 10, 112);
        fillFlat(cr, kWhite, 0.85);
    } else if (v % 3 == 1) {
        cairo_rectangle(cr, 24, 8, 6, 112);
        cairo_rectangle(cr, 42, 8, 6, 112);
        fillFlat(cr, kWhite, 0.8);
    }
    pathPolygon(cr, {{16, 40}, {56, 40}, {52, 56}, {20, 56}});
    fillFlat(cr, kGlass);
    pathPolygon(cr, {{20, 92}, {52, 92}, {56, 104}, {16, 104}});
    fillFlat(cr, kGlass);
    pathRoundRect(cr, 20, 58, 32, 32, 6);
    fillFlat(cr, lighter(body, 0.25));
    pathEllipse(cr, 20, 12, 5, 3.5);
    pathEllipse(cr, 52, 12, 5, 3.5);
    fillFlat(cr, hex(0xfff3a0));
    shine(cr, 26, 30, 8, 14, 0.5);
}

void rocket(cairo_t* cr, int v) {
    const Rgb accent = skinColor(v);
    // Painted from the back forwards: fins, flame, hull, nose. The hull hides the roots of the
    // fins and the top of the flame, which reaches from y 73 to 91 while the hull ends at 76.
    pathPolygon(cr, {{14, 58}, {2, 80}, {20, 74}});
    pathPolygon(cr, {{46, 58}, {58, 80}, {40, 74}});
    fillShaded(cr, accent, 2.5);
    pathEllipse(cr, 30, 82, 8, 9);
    fillFlat(cr, hex(0xffa31a));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 30, 3);
    cairo_curve_to(cr, 52, 20, 48, 56, 42, 76);
    cairo_line_to(cr, 18, 76);
    cairo_curve_to(cr, 12, 56, 8, 20, 30, 3);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xeeeeF4), 3);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 30, 3);
    cairo_curve_to(cr, 42, 12, 45, 20, 46, 26);
    cairo_line_to(cr, 14, 26);
    cairo_curve_to(cr, 15, 20, 18, 12, 30, 3);
    cairo_close_path(cr);
    fillShaded(cr, accent, 2.5);
    pathCircle(cr, 30, 44, 8);
    // fillKeep leaves the circle in place, so the stroke after it outlines the same path.
    fillKeep(cr, hex(0x6ad0ff));
    strokeRound(cr, kInk, 3);
    line(cr, 30, 60, 30, 74, accent, 5);
}

void ufo(cairo_t* cr, int v) {
    const Rgb hull = skinColor(v);
    pathEllipse(cr, 38, 24, 17, 16);
    fillShaded(cr, hex(0x9ff0ff), 2.5);
    shine(cr, 32, 17, 6, 4, 0.8);
    pathEllipse(cr, 38, 36, 35, 14);
    fillShaded(cr, hull, 3);
    pathEllipse(cr, 38, 32, 26, 5);
    fillFlat(cr, lighter(hull, 0.4), 0.7);
    for (int i = 0; i < 5; ++i) {
        // The lights stand 12 apart from x 14 to 62, with the outer two lifted by 2 to follow the
        // curve of the rim.
        pathCircle(cr, 14 + i * 12, 41 + (i == 0 || i == 4 ? -2 : 0), 3.2);
        // Colours alternate along the row and the parity of v decides which comes first: an even v
        // starts with yellow, an odd one with white.
        fillFlat(cr, (i + v) % 2 == 0 ? hex(0xfff36b) : kWhite);
    }
    pathPolygon(cr, {{28, 48}, {48, 48}, {58, 62}, {18, 62}});
    fillFlat(cr, hex(0xfff7b0), 0.35);
}

void airplane(cairo_t* cr, int v) {
    const Rgb body = skinColor(v);
    // Wings and tailplane precede the fuselage, which covers their middles and so seems to join
    // the left and right halves.
    pathPolygon(cr, {{40, 24}, {78, 46}, {78, 52}, {40, 44}, {2, 52}, {2, 46}});
    fillShaded(cr, lighter(body, 0.1), 2.5);
    pathPolygon(cr, {{40, 62}, {58, 72}, {58, 76}, {40, 72}, {22, 76}, {22, 72}});
    fillShaded(cr, lighter(body, 0.1), 2.5);
    pathRoundRect(cr, 32, 2, 16, 76, 8);
    fillShaded(cr, body, 3);
    pathEllipse(cr, 40, 16, 5, 7);
    fillFlat(cr, kGlass);
    for (const double x : {18.0, 62.0}) {
        pathRoundRect(cr, x - 3, 38, 6, 12, 2);
        fillFlat(cr, hex(0x44444c));
    }
}

void vessel(cairo_t* cr, int v) {
    const Rgb hull = skinColor(v);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 32, 2);
    cairo_curve_to(cr, 58, 22, 58, 50, 54, 74);
    cairo_line_to(cr, 10, 74);
    cairo_curve_to(cr, 6, 50, 6, 22, 32, 2);
    cairo_close_path(cr);
    fillShaded(cr, hull, 3);
    cairo_new_sub_path(cr);
    // The deck repeats the hull's outline further in, so the hull colour remains as a rim around
    // it.
    cairo_move_to(cr, 32, 10);
    cairo_curve_to(cr, 50, 26, 50, 48, 48, 68);
    cairo_line_to(cr, 16, 68);
    cairo_curve_to(cr, 14, 48, 14, 26, 32, 10);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xd9b27a));
    pathRoundRect(cr, 20, 38, 24, 20, 5);
    fillShaded(cr, kWhite, 2.5);
    pathRoundRect(cr, 23, 41, 18, 6, 2);
    fillFlat(cr, kGlass);
    line(cr, 32, 62, 32, 70, hex(0x8a6a40), 3);
    if (v % 2 == 0) {
        line(cr, 32, 14, 32, 30, kInk, 3);
        pathPolygon(cr, {{32, 14}, {44, 20}, {32, 26}});
        fillFlat(cr, hex(0xff4d4d));
    }
}

void balloon(cairo_t* cr, int v) {
    const Rgb color = skinColor(v);
    cairo_move_to(cr, 32, 66);
    cairo_curve_to(cr, 28, 72, 36, 76, 32, 84);
    strokeRound(cr, hex(0xdddddd), 2);
    pathPolygon(cr, {{32, 62}, {27, 69}, {37, 69}});
    fillFlat(cr, darker(color, 0.2));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 32, 64);
    cairo_curve_to(cr, 6, 50, 2, 28, 8, 18);
    cairo_curve_to(cr, 16, 2, 48, 2, 56, 18);
    cairo_curve_to(cr, 62, 28, 58, 50, 32, 64);
    cairo_close_path(cr);
    fillShaded(cr, color, 3);
    shine(cr, 22, 20, 9, 12, 0.7);
    if (v % 2 == 1) {
        pathHeart(cr, 32, 34, 10);
        fillFlat(cr, kWhite, 0.85);
    }
}

void wheel(cairo_t* cr, int v) {
    // White and light greys: the palette tints these.
    const double c = 42;
    const Rgb rim = hex(0xdedede);
    // Values of v below 5 make spoked wheels and the rest make gears.
    if (v < 5) {
        pathCircle(cr, c, c, 40);
        pathCircle(cr, c, c, 27);
        // Under the even-odd rule the two circles fill only the band between radius 27 and 40. The
        // rule stays set on the cairo context, so it goes back to winding afterwards for later
        // fills.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillFlat(cr, hex(0x9a9a9a));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            line(cr, c + 33 * std::cos(a), c + 33 * std::sin(a), c + 39 * std::cos(a),
                 c + 39 * std::sin(a), hex(0x7a7a7a), 3);
        }
        pathCircle(cr, c, c, 27);
        fillFlat(cr, kWhite);
        // A v of 0 gives 3 spokes and 4 gives 7; the hub painted afterwards hides the point where
        // they meet.
        const int spokes = 3 + v;
        for (int i = 0; i < spokes; ++i) {
            const double a = i * 2 * M_PI / spokes;
            line(cr, c, c, c + 24 * std::cos(a), c + 24 * std::sin(a), rim, 6);
        }
        pathCircle(cr, c, c, 8);
        fillFlat(cr, hex(0xbdbdbd));
    } else {
        // A v of 5 gives 6 teeth and 9 gives 14.
        const int teeth = 6 + (v - 5) * 2;
        // This leaves no current point, so the first cairo_line_to acts as a move and starts the
        // outline.
        cairo_new_sub_path(cr);
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = i * M_PI * 2 / (teeth * 4);
            // Four points make a tooth: two at radius 40 for its top, then two at 32 for the gap.
            // With 6 teeth that is 24 points, 15 degrees apart.
            const double r = ((i / 2) % 2 == 0) ? 40 : 32;
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_close_path(cr);
        fillShaded(cr, kWhite, 2.5, hex(0xa0a0a0));
        pathCircle(cr, c, c, 22);
        strokeRound(cr, rim, 4);
        pathCircle(cr, c, c, 9);
        fillFlat(cr, hex(0xa8a8a8));
        if (v % 2 == 0) {
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + M_PI / 4;
                pathCircle(cr, c + 16 * std::cos(a), c + 16 * std::sin(a), 4);
                fillFlat(cr, hex(0xb8b8b8));
            }
        }
    }
}

}  // namespace

void addVehicleSkins(FrameList& out) {
    // The sizes passed here must agree with the coordinates inside each drawing function: x 36,
    // for instance, is the middle of the 72 wide car.
    addFamily(out, "car", 7, 72, 128, car);
    addBody(out, "car", 56, 56, [](cairo_t* cr) { puff(cr, 56, hex(0xd8d8dc)); });
    addFamily(out, "rocket", 8, 60, 92, rocket);
    addBody(out, "rocket", 64, 75, [](cairo_t* cr) {
        // The puff is laid out on a 48 by 56 grid and stretched to 64 by 75: its lowest point (24,
        // 55) lands near (32, 73.7).
        cairo_scale(cr, 64.0 / 48.0, 75.0 / 56.0);
        // A flame puff, outlined so it shows against the dark field.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 24, 55);
        cairo_curve_to(cr, -2, 32, 6, 8, 24, 1);
        cairo_curve_to(cr, 42, 8, 50, 32, 24, 55);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xff7a1a), 3, hex(0x9c3a00));
        pathEllipse(cr, 24, 24, 11, 17);
        fillFlat(cr, hex(0xffe066));
        pathEllipse(cr, 24, 20, 5, 9);
        fillFlat(cr, kWhite, 0.9);
    });
    addFamily(out, "ufo", 8, 76, 64, ufo);
    addBody(out, "ufo", 64, 64, [](cairo_t* cr) { boldSparkle(cr, 64, hex(0x5fe8ff)); });
    addFamily(out, "airplane", 7, 80, 80, airplane);
    addBody(out, "airplane", 48, 48, [](cairo_t* cr) { puff(cr, 48, kWhite); });
    addFamily(out, "vessel", 6, 64, 76, vessel);
    addBody(out, "vessel", 24, 40, [](cairo_t* cr) {
        // The wake: a straight band of foam with bubbles in it; the palette tints it.
        cairo_rectangle(cr, 3, 0, 18, 40);
        fillFlat(cr, hex(0xb8b8b8));
        // The white band is 4 narrower than the grey one, which leaves an edge 2 wide on each
        // side; both run the full height of 40.
        cairo_rectangle(cr, 5, 0, 14, 40);
        fillFlat(cr, kWhite);
        // Naming the type of the first element lets the other braces convert to the same
        // std::array, each holding x, y and radius.
        for (const auto& [x, y, r] :
             {std::array<double, 3>{9, 7, 2.5}, {15, 19, 3}, {9, 31, 2.5}}) {
            pathCircle(cr, x, y, r);
            fillFlat(cr, hex(0xd0d0d0));
        }
    });
    addFamily(out, "balloon", 6, 64, 84, balloon);
    addBody(out, "balloon", 12, 40, [](cairo_t* cr) { connector(cr, 12, 40, kWhite, 3); });
    addFamily(out, "wheel", 10, 84, 84, wheel);
}

}  // namespace assetgen::art
