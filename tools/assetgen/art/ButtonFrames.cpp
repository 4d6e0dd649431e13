// Buttons and screen icons: round faces with one thick symbol each, readable at 40-60 units.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

constexpr Rgb kIconInk = hex(0x33363f);

// A round button face: light disc with a soft rim and a shadow below. Light, so a tint shows.
void disc(cairo_t* cr, double size, Rgb face) {
    const double c = size / 2;
    // The 4 pixels left at the edge make room for the shadow: at size 100 the face reaches 96 and
    // the shadow, 2.5 lower, 98.5, still inside the frame.
    const double r = size / 2 - 4;
    pathCircle(cr, c, c + 2.5, r);
    fillFlat(cr, {0, 0, 0}, 0.35);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
    const Rgb top = lighter(face, 0.15);
    const Rgb bottom = darker(face, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    pathCircle(cr, c, c, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so only the creator's is dropped here.
    cairo_pattern_destroy(g);
    pathCircle(cr, c, c, r - 2);
    strokeRound(cr, darker(face, 0.2), 3, 0.6);
    shine(cr, c, c - r * 0.45, r * 0.6, r * 0.3, 0.45);
}

// Builds the outline from 32 points, four to a tooth, 11.25 degrees apart: i = 0 and 1 lie on the
// outer radius, 2 and 3 on the inner one, then the pattern repeats. With r = 28 the inner radius
// is 21.84 and the hole's 9.52.
void gear(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    cairo_new_sub_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI * 2 / (teeth * 4);
        const double rr = ((i / 2) % 2 == 0) ? r : r * 0.78;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    pathCircle(cr, cx, cy, r * 0.34);
    // Under even-odd the circle inside the outline stays open. cairo's default rule is put back
    // afterwards, because later shapes on this context would be filled by it too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, color);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The arrow's halves mirror each other about y = 50, the middle of the disc. The size given to
// disc() must equal the frame size in addButtonFrames, here and in the other disc buttons.
void backButton(cairo_t* cr) {
    disc(cr, 100, hex(0xf2f2f2));
    pathPolygon(cr, {{30, 50}, {54, 28}, {54, 41}, {72, 41}, {72, 59}, {54, 59}, {54, 72}});
    fillFlat(cr, kIconInk);
}

void optionButton(cairo_t* cr) {
    disc(cr, 100, hex(0xf2f2f2));
    gear(cr, 50, 50, 28, kIconInk);
}

void closeButton(cairo_t* cr) {
    // White so a tint colours it; the middle stays open for what lies below.
    pathCircle(cr, 40, 40, 35);
    strokeRound(cr, kWhite, 6);
    line(cr, 27, 27, 53, 53, kWhite, 9);
    line(cr, 53, 27, 27, 53, kWhite, 9);
}

void shareButton(cairo_t* cr) {
    disc(cr, 120, hex(0x3f8ef0));
    const Pt a{44, 60}, b{78, 40}, c{78, 80};
    line(cr, a.first, a.second, b.first, b.second, kWhite, 7);
    line(cr, a.first, a.second, c.first, c.second, kWhite, 7);
    // The dots come after the lines and cover their ends.
    for (const auto& [x, y] : {a, b, c}) {
        pathCircle(cr, x, y, 11);
        fillFlat(cr, kWhite);
    }
}

void rankButton(cairo_t* cr) {
    disc(cr, 140, kWhite);
    // Podium with a crown of a star on the top step.
    pathRoundRect(cr, 30, 78, 26, 34, 4);
    pathRoundRect(cr, 57, 62, 26, 50, 4);
    pathRoundRect(cr, 84, 88, 26, 24, 4);
    // The three steps share the base line y = 112 (78 + 34, 62 + 50, 88 + 24). The star's x of 70
    // is the centre of the middle step, 57 + 13.
    fillFlat(cr, kIconInk);
    pathStar(cr, 70, 44, 17, 7.5, 5);
    fillFlat(cr, kIconInk);
}

void upgradeButton(cairo_t* cr) {
    disc(cr, 140, kWhite);
    pathPolygon(cr, {{70, 26}, {104, 62}, {84, 62}, {84, 84}, {56, 84}, {56, 62}, {36, 62}});
    fillFlat(cr, kIconInk);
    pathRoundRect(cr, 56, 92, 28, 10, 3);
    pathRoundRect(cr, 56, 106, 28, 8, 3);
    fillFlat(cr, kIconInk);
}

void skinButton(cairo_t* cr) {
    disc(cr, 140, kWhite);
    // A little snake: a head and a wavy body of beads.
    const double pts[][2] = {{48, 108}, {42, 92}, {48, 77}, {62, 68}, {76, 60}, {84, 46}};
    // The loop bound matches the six points. Beads grow from 8.5 to 12 toward the head and
    // overlap: the first two are 17.1 apart with radii adding up to 17.7, so the body has no gaps.
    for (int i = 0; i < 6; ++i) {
        pathCircle(cr, pts[i][0], pts[i][1], 8.5 + i * 0.7);
        fillFlat(cr, kIconInk);
    }
    pathCircle(cr, 88, 32, 15);
    fillFlat(cr, kIconInk);
    pathCircle(cr, 82, 29, 3.6);
    pathCircle(cr, 94, 29, 3.6);
    fillFlat(cr, kWhite);
}

void retryIcon(cairo_t* cr) {
    const double c = 72;
    // A new sub-path keeps cairo_arc from adding a line from an earlier point. The arc runs
    // clockwise from -63 to 261 degrees, leaving a 36 degree gap at the top. It is drawn twice, 22
    // wide and faint, then 16 wide, so 3 pixels of shade show on each side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 46, -M_PI * 0.35, M_PI * 1.45);
    strokeRound(cr, {0, 0, 0}, 22, 0.18);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 46, -M_PI * 0.35, M_PI * 1.45);
    strokeRound(cr, kWhite, 16);
    const double a = -M_PI * 0.35;
    // The start point of the arc, about (92.9, 31). Radius and angle repeat those of the arcs
    // above and have to change with them.
    const double tx = c + 46 * std::cos(a), ty = c + 46 * std::sin(a);
    pathPolygon(cr, {{tx + 20, ty + 14}, {tx - 22, ty - 2}, {tx + 12, ty - 30}});
    fillFlat(cr, kWhite);
}

void videoClip(cairo_t* cr) {
    pathRoundRect(cr, 6, 18, 64, 46, 10);
    fillKeep(cr, kWhite);
    strokeRound(cr, kIconInk, 4);
    pathPolygon(cr, {{70, 34}, {94, 20}, {94, 62}, {70, 48}});
    fillKeep(cr, kWhite);
    strokeRound(cr, kIconInk, 4);
    pathPolygon(cr, {{30, 29}, {50, 41}, {30, 53}});
    fillFlat(cr, kIconInk);
}

void starIcon(cairo_t* cr) {
    pathStar(cr, 50, 53, 46, 20, 5);
    fillShaded(cr, hex(0xffc61a), 3, hex(0xb86e00));
    shine(cr, 44, 38, 14, 8, 0.6);
}

// Ten dots, 36 degrees apart, grow from radius 4 to 7.15 and from 0.2 to 0.92 in opacity, which
// gives the ring a direction. They reach 28 + 7.15 = 35.15 from the centre, inside the 40 to the
// frame's edge.
void busyIndicator(cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI * 2 / 10;
        pathCircle(cr, 40 + 28 * std::cos(a), 40 + 28 * std::sin(a), 4 + i * 0.35);
        fillFlat(cr, kWhite, 0.2 + i * 0.08);
    }
}

void newMark(cairo_t* cr) {
    pathRoundRect(cr, 3, 5, 78, 40, 18);
    fillShaded(cr, hex(0xff3b4e), 3, kWhite);
    textCentered(cr, "NEW", 42, 25, 22, kWhite);
}

void bestMark(cairo_t* cr) {
    pathPolygon(cr, {{10, 70}, {6, 22}, {30, 42}, {50, 12}, {70, 42}, {94, 22}, {90, 70}});
    fillShaded(cr, hex(0xffc933), 3, hex(0x9c6200));
    pathRoundRect(cr, 10, 66, 80, 12, 4);
    fillShaded(cr, hex(0xf5a623), 3, hex(0x9c6200));
    // One jewel per crown point, drawn last to lie on top. The outer two, at 6 and 94 with radius
    // 6, just touch the frame's sides.
    for (const double x : {6.0, 50.0, 94.0}) {
        pathCircle(cr, x, x == 50 ? 12 : 22, 6);
        fillFlat(cr, hex(0xff5a5f));
    }
}

// The hint's text stands on the picture's middle line raised by 15, so the arrow keeps to the
// lower part, clear of every language's descenders; the hand's fingertip touches its shaft.
void tutorialArrow(cairo_t* cr) {
    pathPolygon(cr, {{6, 65},
                     {52, 44},
                     {52, 57},
                     {308, 57},
                     {308, 44},
                     {354, 65},
                     {308, 86},
                     {308, 73},
                     {52, 73},
                     {52, 86}});
    fillKeep(cr, kWhite, 0.92);
    strokeRound(cr, hex(0x1c7c54), 3);
}

void tutorialHand(cairo_t* cr) {
    // A pointing glove; the fingertip is the top centre, where the anchor sits.
    const Rgb glove = kWhite;
    pathRoundRect(cr, 44, 4, 22, 74, 11);
    fillShaded(cr, glove, 3.5);
    // Later shapes overlap earlier ones: the palm covers the lower end of the pointing finger,
    // from 56 to 78, and the cuff hides the palm's bottom edge.
    pathRoundRect(cr, 24, 56, 66, 70, 22);
    fillShaded(cr, glove, 3.5);
    for (const double x : {49.0, 67.0}) {
        pathRoundRect(cr, x, 52, 20, 36, 10);
        fillShaded(cr, glove, 3);
    }
    pathRoundRect(cr, 12, 72, 24, 40, 12);
    fillShaded(cr, glove, 3);
    pathRoundRect(cr, 30, 118, 54, 18, 6);
    fillShaded(cr, hex(0x3fa0ff), 3);
}

void gameTitle(cairo_t* cr) {
    const char* letters = "Zandoriks";
    // One colour per letter, picked by index: a longer word needs more entries here.
    const Rgb colors[] = {hex(0x18e0f0), hex(0x19e6b0), hex(0x2bea62), hex(0x7ef03a), hex(0xc8f02e),
                          hex(0xffe02a), hex(0xffb22a), hex(0xff7a2a), hex(0xff4a3a)};
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Fit the word, with its thick outline, into the frame.
    double size = 110;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t whole;
    cairo_text_extents(cr, letters, &whole);
    // The word is only ever shrunk, to an advance of 480: a measured 600 gives 110 * 0.8 = 88. It
    // is measured again because the extents belong to the size that was set.
    size *= std::min(1.0, (540 - 60) / whole.x_advance);
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, letters, &whole);
    const double start = (540 - whole.x_advance) / 2;
    const double baseline = 90 + whole.height / 2 - 6;
    // Each pass runs over the whole word before the next begins; done letter by letter, one
    // letter's thick outline would cover its neighbour's fill.
    for (int pass = 0; pass < 3; ++pass) {
        double x = start;
        for (int i = 0; letters[i] != 0; ++i) {
            const char glyph[2] = {letters[i], 0};
            cairo_text_extents_t ext;
            cairo_text_extents(cr, glyph, &ext);
            const double lift = (i % 2 == 0) ? 0 : -7;
            cairo_move_to(cr, x, baseline + lift);
            cairo_text_path(cr, glyph);
            if (pass == 0) {
                cairo_translate(cr, 0, 6);
                strokeRound(cr, hex(0x0c0c12), 24);
                cairo_translate(cr, 0, -6);
            } else if (pass == 1) {
                strokeRound(cr, kWhite, 12);
            } else {
                fillShaded(cr, colors[i], 0);
            }
            x += ext.x_advance;
        }
    }
    shine(cr, 270, 70, 210, 18, 0.3);
}

void titleGlint(cairo_t* cr) {
    // The light peaks at x = 60 and is gone at 10 and 110. Beyond its ends a cairo gradient holds
    // the end colour, so the slanted corners stay clear.
    cairo_pattern_t* g = cairo_pattern_create_linear(10, 0, 110, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    pathPolygon(cr, {{50, 0}, {120, 0}, {70, 180}, {0, 180}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// The sizes must match the coordinates fixed in the drawing functions. Entries are appended, and
// names have to differ from those already in the list, since writeAtlas rejects duplicates.
void addButtonFrames(FrameList& out) {
    out.push_back({"btn_back", 100, 100, backButton});
    out.push_back({"btn_option", 100, 100, optionButton});
    out.push_back({"btn_close", 80, 80, closeButton});
    out.push_back({"btn_share", 120, 120, shareButton});
    out.push_back({"btn_rank", 140, 140, rankButton});
    out.push_back({"btn_upgrade", 140, 140, upgradeButton});
    out.push_back({"btn_skin", 140, 140, skinButton});
    out.push_back({"retry_icon", 144, 144, retryIcon});
    out.push_back({"video_clip", 100, 82, videoClip});
    out.push_back({"icon_star", 100, 100, starIcon});
    out.push_back({"indicator", 80, 80, busyIndicator});
    out.push_back({"new_mark", 84, 50, newMark});
    out.push_back({"best_mark", 100, 84, bestMark});
    out.push_back({"tutorial_arrow", 360, 90, tutorialArrow});
    out.push_back({"tutorial_hand", 104, 140, tutorialHand});
    out.push_back({"game_title", 540, 180, gameTitle});
    out.push_back({"game_title_park", 120, 180, titleGlint});
}

}  // namespace assetgen::art
