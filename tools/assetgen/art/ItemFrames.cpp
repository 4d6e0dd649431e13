// Item pictures: a coloured power-up badge with one white symbol; the jewel is a bare gem
// because it also stands beside numbers as the currency icon.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

// Draws the power-up pictures in a fixed 100 x 100 coordinate space. Most symbols start with
// badge, which lays down a shadow, a coloured ball and a white ring, and then paint their shape on
// top; jewel skips it. addItemFrames pairs each drawing function with its frame name and size, and
// the functions run later through those stored pointers. Since coordinates are absolute, changing
// a size there does not rescale the drawing.
void badge(cairo_t* cr, Rgb color) {
    pathCircle(cr, 50, 52, 46);
    // The shadow circle is one unit larger and two lower than the ball, so it shows mainly along
    // the bottom, down to y = 98 against the ball's 95.
    fillFlat(cr, {0, 0, 0}, 0.35);
    ball(cr, 50, 50, 45, color, 0);
    pathCircle(cr, 50, 50, 43);
    strokeRound(cr, kWhite, 4);
}

void magnetShape(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // With y pointing down, going backwards from pi to 0 passes through the bottom, so this is a U
    // that opens upward.
    cairo_arc_negative(cr, cx, cy, s, M_PI, 0);
    strokeRound(cr, kInk, s * 0.62);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s, M_PI, 0);
    // Flat caps end the red exactly at cy, where the leg rectangles take over. At s = 20 the ink
    // below is 12.4 wide and the red 9.2, leaving a 1.6 outline on each side.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, s * 0.46);
    setRgb(cr, hex(0xff3b3b));
    cairo_stroke(cr);
    for (const double side : {-1.0, 1.0}) {
        cairo_rectangle(cr, cx + side * s - s * 0.23, cy - s * 0.55, s * 0.46, s * 0.55);
        fillFlat(cr, hex(0xe8e8f0));
        cairo_rectangle(cr, cx + side * s - s * 0.23, cy, s * 0.46, s * 0.2);
        fillFlat(cr, hex(0xff3b3b));
    }
}

void magnet(cairo_t* cr) {
    badge(cr, hex(0x8a5cf6));
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // The half turn makes the U open downward. It also flips the -6 offset, so the arc's centre
    // ends up at (50, 56).
    cairo_rotate(cr, M_PI);
    magnetShape(cr, 0, -6, 20);
    cairo_restore(cr);
}

void snake(cairo_t* cr) {
    badge(cr, hex(0x22c55e));
    const double beads[][2] = {{34, 76}, {30, 62}, {38, 50}, {52, 46}};
    for (const auto& b : beads) {
        pathCircle(cr, b[0], b[1], 8);
        fillFlat(cr, kWhite);
    }
    pathCircle(cr, 62, 38, 13);
    fillFlat(cr, kWhite);
    pathCircle(cr, 58, 35, 2.8);
    pathCircle(cr, 67, 35, 2.8);
    fillFlat(cr, kInk);
    line(cr, 72, 66, 72, 84, kWhite, 7);
    line(cr, 63, 75, 81, 75, kWhite, 7);
}

void bomb(cairo_t* cr) {
    badge(cr, hex(0xff8a3d));
    ball(cr, 46, 56, 24, hex(0x2b2b35), 3);
    cairo_rectangle(cr, 54, 24, 12, 12);
    fillFlat(cr, hex(0x555560));
    cairo_move_to(cr, 62, 26);
    cairo_curve_to(cr, 66, 16, 74, 18, 76, 14);
    strokeRound(cr, hex(0xd9c9a0), 3.5);
    // Painted after the fuse, so the spark covers the fuse's end at (76, 14).
    pathStar(cr, 77, 13, 10, 4, 8);
    fillFlat(cr, hex(0xffe14d));
    shine(cr, 38, 47, 8, 5, 0.6);
}

void allFood(cairo_t* cr) {
    badge(cr, hex(0xff5fa2));
    pathStar(cr, 50, 52, 30, 13, 5);
    fillFlat(cr, kWhite);
    const Rgb dots[] = {hex(0x00ffff), hex(0x00ff66), hex(0xffff00), hex(0xff8800), hex(0xff3344)};
    for (int i = 0; i < 5; ++i) {
        // The extra pi / 5 is half the 72-degree step between dots, so the first sits 36 degrees
        // to the right of straight up, near (67.6, 27.7), and none is directly above the centre.
        const double a = -M_PI / 2 + M_PI / 5 + i * 2 * M_PI / 5;
        pathCircle(cr, 50 + 30 * std::cos(a), 52 + 30 * std::sin(a), 6);
        fillKeep(cr, dots[i]);
        strokeRound(cr, kInk, 1.5);
    }
}

void booster(cairo_t* cr) {
    badge(cr, hex(0x2f7bff));
    pathPolygon(cr, {{58, 14}, {30, 56}, {48, 56}, {40, 88}, {72, 42}, {54, 42}, {64, 14}});
    fillKeep(cr, hex(0xffe14d));
    strokeRound(cr, kInk, 3);
}

void jewel(cairo_t* cr) {
    const Rgb gem = hex(0x2fd6ff);
    pathPolygon(cr, {{26, 20}, {74, 20}, {94, 42}, {50, 90}, {6, 42}});
    fillShaded(cr, gem, 3.5, hex(0x0b4f8a));
    pathPolygon(cr, {{26, 20}, {38, 42}, {6, 42}});
    pathPolygon(cr, {{74, 20}, {94, 42}, {62, 42}});
    fillFlat(cr, lighter(gem, 0.45));
    pathPolygon(cr, {{38, 42}, {62, 42}, {50, 90}});
    fillFlat(cr, lighter(gem, 0.2));
    pathPolygon(cr, {{6, 42}, {38, 42}, {50, 90}});
    fillFlat(cr, darker(gem, 0.15));
    // The facets share corners with the silhouette and paint up to its edge, so the outline is
    // drawn again after them.
    pathPolygon(cr, {{26, 20}, {74, 20}, {94, 42}, {50, 90}, {6, 42}});
    strokeRound(cr, hex(0x0b4f8a), 3.5);
    pathStar(cr, 34, 28, 9, 2.5, 4);
    fillFlat(cr, kWhite, 0.9);
}

void doubleScore(cairo_t* cr) {
    badge(cr, hex(0xf5b301));
    pathTextCentered(cr, "x2", 50, 50, 44);
    // The 6-wide stroke straddles the letter edges and the white text then covers its inner half,
    // leaving about 3 of ink outside. In the other order the ink would eat into the letters.
    strokeRound(cr, kInk, 6);
    textCentered(cr, "x2", 50, 50, 44, kWhite);
}

}  // namespace

// The help pictures look these frames up by name, for example "item_jewel2", so a renamed frame
// needs the same change there.
void addItemFrames(FrameList& out) {
    out.push_back({"item_magnet", 100, 100, magnet});
    out.push_back({"item_snake", 100, 100, snake});
    out.push_back({"item_bomb", 100, 100, bomb});
    out.push_back({"item_allfood", 100, 100, allFood});
    out.push_back({"item_booster", 100, 100, booster});
    out.push_back({"item_jewel2", 100, 100, jewel});
    out.push_back({"item_x2", 100, 100, doubleScore});
}

}  // namespace assetgen::art
