/*
 * Builds cairo paths and paints them for the picture code. The path helpers append shapes without
 * painting, so a caller can gather several and colour them with one call. fillFlat, fillShaded and
 * strokeRound then consume the path, while fillKeep leaves it for a following stroke. All of them
 * share the context's current path, so a shape left unpainted is picked up by the next paint call,
 * even one inside line or shine. Colour, line width, caps and joins also stay set on the context
 * afterwards.
 */
#include "tools/assetgen/art/Draw.h"

#include <cmath>

namespace assetgen::art {

void setRgb(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: a 10 by 16
    // box asked for radius 8 gets 5.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc joins each corner to the end of the previous one with a straight line, which
    // supplies the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new subpath, the arc would be joined by a line to the end of any pending shape.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    pathCircle(cr, 0, 0, 1);
    // The path survives the restore but the scaling does not, so later outlines have an even
    // width. Both radii must be nonzero, as cairo rejects a zero scale.
    cairo_restore(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first point at the top. Outer and inner vertices
        // alternate, so 14 points give 28 vertices.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, std::initializer_list<Pt> points) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, climbs the left lobe to the notch, and mirrors back down the
    // right.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 0.95, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx,
                   cy + s * 0.9);
    cairo_close_path(cr);
}

void pathRegular(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = rotation - M_PI / 2 + i * 2 * M_PI / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double outline, Rgb outlineColor) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The gradient spans the whole pending path, so shapes filled together share one light range
    // from top to bottom.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    const Rgb top = lighter(base, 0.28);
    const Rgb bottom = darker(base, 0.16);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this drops only the local one.
    cairo_pattern_destroy(gradient);
    if (outline > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        setRgb(cr, outlineColor);
        cairo_stroke(cr);
    } else {
        // With no outline the path still has to be cleared, since the fill preserved it.
        cairo_new_path(cr);
    }
}

void fillFlat(cairo_t* cr, Rgb c, double alpha) {
    setRgb(cr, c, alpha);
    cairo_fill(cr);
}

void fillKeep(cairo_t* cr, Rgb c, double alpha) {
    setRgb(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void strokeRound(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setRgb(cr, c, alpha);
    cairo_stroke(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    // Filled while still scaled, unlike pathEllipse, so the round gradient stretches into the same
    // oval.
    pathCircle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void ball(cairo_t* cr, double cx, double cy, double r, Rgb base, double outline) {
    cairo_pattern_t* gradient =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    const Rgb light = lighter(base, 0.35);
    const Rgb dark = darker(base, 0.22);
    cairo_pattern_add_color_stop_rgb(gradient, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, dark.r, dark.g, dark.b);
    pathCircle(cr, cx, cy, r);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    if (outline > 0) {
        cairo_set_line_width(cr, outline);
        setRgb(cr, kInk);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeRound(cr, c, width);
}

void cuteFace(cairo_t* cr, double cx, double cy, double s, Rgb ink) {
    pathEllipse(cr, cx - s * 0.36, cy - s * 0.12, s * 0.11, s * 0.15);
    pathEllipse(cr, cx + s * 0.36, cy - s * 0.12, s * 0.11, s * 0.15);
    fillFlat(cr, ink);
    pathCircle(cr, cx - s * 0.32, cy - s * 0.18, s * 0.04);
    // Both glints are shifted 0.04 s to the right of their eye's centre, as if lit from one side.
    pathCircle(cr, cx + s * 0.40, cy - s * 0.18, s * 0.04);
    fillFlat(cr, kWhite);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.12, s * 0.3, M_PI * 0.15, M_PI * 0.85);
    strokeRound(cr, ink, s * 0.09);
}

}  // namespace assetgen::art

namespace assetgen::art {

void pathTextCentered(cairo_t* cr, const char* text, double cx, double cy, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres the inked box rather than the advance, so the bearings are subtracted. With cx 32,
    // width 20 and bearing 2, the origin is 20 and the ink covers 22 to 42.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text);
}

void textCentered(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb color) {
    pathTextCentered(cr, text, cx, cy, size);
    fillFlat(cr, color);
}

}  // namespace assetgen::art
