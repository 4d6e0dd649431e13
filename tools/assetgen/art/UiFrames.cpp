// Plain white and grey pieces the game tints and stretches: circles, boxes, bars, rings.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

// The half-unit inset leaves room for the antialiased edge, which would otherwise be cut flat at
// the picture's border.
void whiteCircle(cairo_t* cr, double size) {
    pathCircle(cr, size / 2, size / 2, size / 2 - 0.5);
    fillFlat(cr, kWhite);
}

// The inset takes one unit off each dimension, so r should be at most half of the reduced smaller
// side. An 8 x 40 bar is drawn 7 wide, and its radius of 3.5 gives fully round ends.
void whiteRoundBox(cairo_t* cr, double w, double h, double r) {
    pathRoundRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    fillFlat(cr, kWhite);
}

void ring(cairo_t* cr, double size, double width) {
    const double c = size / 2;
    pathCircle(cr, c, c, c - 1);
    pathCircle(cr, c, c, c - 1 - width);
    // With both circles in one path, the even-odd rule leaves the inner one empty. Size 100 and
    // width 9 give radii 49 and 40. The rule is context state, so it is set back to winding for
    // whatever is drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, kWhite);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The block: a white rounded square, lit from the top, that the game tints by its number.
void block(cairo_t* cr) {
    // Must match the frame size given in addUiFrames, since the shape and both gradients are
    // measured from it.
    const double s = 124;
    pathRoundRect(cr, 1, 1, s - 2, s - 2, 24);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, s);
    // The tint multiplies these greys, so the foot of a tinted block shows about 74% of its
    // number's colour.
    cairo_pattern_add_color_stop_rgb(body, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.93, 0.93, 0.93);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.74, 0.74, 0.74);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // A lighter inner face keeps the edge readable once tinted.
    pathRoundRect(cr, 7, 6, s - 14, s - 16, 19);
    // The gradient covers exactly the height of the face, from y = 6 to 114, and reaches zero
    // opacity there, so the face has no visible lower edge.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 6, 0, s - 10);
    cairo_pattern_add_color_stop_rgba(face, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(face, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

// The gloss laid over a block: a bright cap on the top half and a faint rim.
void blockGloss(cairo_t* cr) {
    // Matches the 88-unit frame size in addUiFrames. The cap is 0.48 * 88 = 42.24 high, and its
    // gradient ends at the same place, y = 45.24.
    const double s = 88;
    pathRoundRect(cr, 4, 3, s - 8, s * 0.48, 16);
    cairo_pattern_t* cap = cairo_pattern_create_linear(0, 3, 0, 3 + s * 0.48);
    cairo_pattern_add_color_stop_rgba(cap, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(cap, 1, 1, 1, 1, 0.08);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    // Centred 1.5 from the border, a stroke 2 wide ends 0.5 inside the picture and is not clipped.
    pathRoundRect(cr, 1.5, 1.5, s - 3, s - 3, 18);
    strokeRound(cr, kWhite, 2, 0.35);
}

// A corner mask: opaque outside a quarter circle, to round the corners of a square icon.
void cornerMask(cairo_t* cr) {
    const double s = 32;
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_new_sub_path(cr);
    // The arc runs from (0, 1) to (31, 32) around the lower left corner, and the line back to that
    // corner closes a quarter disc. Under the even-odd rule the disc becomes a hole in the square,
    // leaving the upper right corner opaque.
    cairo_arc(cr, 0, s, s - 1, -M_PI / 2, 0);
    cairo_line_to(cr, 0, s);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, kWhite);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// The width and height of each entry must agree with the sizes its callback draws with, as the
// callback is not told them. Names are lookup keys and need not state the size: round_box_16_40 is
// 40 x 40.
void addUiFrames(FrameList& out) {
    out.push_back({"circle_64", 64, 64, [](cairo_t* cr) { whiteCircle(cr, 64); }});
    out.push_back({"white_circle", 64, 64, [](cairo_t* cr) { whiteCircle(cr, 64); }});
    out.push_back({"circle_100", 100, 100, [](cairo_t* cr) { whiteCircle(cr, 100); }});
    out.push_back({"block3", 124, 124, block});
    out.push_back({"block_over", 88, 88, blockGloss});
    out.push_back({"bar_8_40", 8, 40, [](cairo_t* cr) { whiteRoundBox(cr, 8, 40, 3.5); }});
    out.push_back({"round_box_16_40", 40, 40, [](cairo_t* cr) { whiteRoundBox(cr, 40, 40, 16); }});
    // After the inset the box is 40 wide, so a radius of 20 makes it a full circle.
    out.push_back(
        {"round40_white_box", 41, 41, [](cairo_t* cr) { whiteRoundBox(cr, 41, 41, 20); }});
    out.push_back({"box_11", 11, 11, [](cairo_t* cr) { whiteRoundBox(cr, 11, 11, 4); }});
    // Filled to the border without an inset, so it has no soft edge to show when stretched.
    out.push_back({"white_3x3", 3, 3, [](cairo_t* cr) {
                       cairo_rectangle(cr, 0, 0, 3, 3);
                       fillFlat(cr, kWhite);
                   }});
    out.push_back({"round_box_16_40_h", 40, 30, [](cairo_t* cr) {
                       // Upper highlight of a button face: rounded top, fading down.
                       cairo_new_sub_path(cr);
                       // Cairo joins consecutive arcs with a straight line, which supplies the
                       // short top edge from x = 18 to 22. The sides then drop from the arcs' ends
                       // at x = 2 and 38.
                       cairo_arc(cr, 18, 18, 16, M_PI, 3 * M_PI / 2);
                       cairo_arc(cr, 22, 18, 16, -M_PI / 2, 0);
                       cairo_line_to(cr, 38, 30);
                       cairo_line_to(cr, 2, 30);
                       cairo_close_path(cr);
                       cairo_pattern_t* fade = cairo_pattern_create_linear(0, 2, 0, 30);
                       cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.7);
                       cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.15);
                       cairo_set_source(cr, fade);
                       cairo_fill(cr);
                       cairo_pattern_destroy(fade);
                   }});
    out.push_back({"round_edge_16_44", 44, 44, [](cairo_t* cr) {
                       // The box spans 2 to 42, and half of the 3-wide stroke reaches out to 0.5
                       // and 43.5, just within the frame.
                       pathRoundRect(cr, 2, 2, 40, 40, 18);
                       strokeRound(cr, kWhite, 3);
                   }});
    out.push_back({"round_edge", 32, 32, cornerMask});
    out.push_back({"timer_guage", 100, 100, [](cairo_t* cr) { ring(cr, 100, 9); }});
    // Here the radii come to 101 and 86.
    out.push_back({"result_guage", 204, 204, [](cairo_t* cr) { ring(cr, 204, 15); }});
    out.push_back({"popup_inbox2", 24, 24, [](cairo_t* cr) {
                       pathRoundRect(cr, 1, 1, 22, 22, 8);
                       // The fill has to keep the path, because the stroke after it outlines the
                       // same box.
                       fillKeep(cr, hex(0x26262c), 0.9);
                       strokeRound(cr, kWhite, 1.5, 0.6);
                   }});
}

}  // namespace assetgen::art
