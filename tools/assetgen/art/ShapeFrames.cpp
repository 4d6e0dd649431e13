// White segment shapes that the gradient and two-tone skins colour.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

// A faint grey rim keeps neighbouring segments apart once both are tinted the same.
void whiteShape(cairo_t* cr) {
    // Expects the caller to have left the outline as the current path. The gradient spans the 64
    // units of the frame height. Tinting multiplies, so these greys survive as darker shades of
    // the tint.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.86, 0.86);
    cairo_set_source(cr, g);
    // Preserving the path lets the rim below stroke the same outline.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go right after use.
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_stroke(cr);
}

}  // namespace

// Stores drawings rather than pixels: each lambda runs later, on a context of its frame's size,
// and must lay down a path before calling whiteShape.
void addShapeFrames(FrameList& out) {
    out.push_back({"shape1", 64, 64, [](cairo_t* cr) {
                       pathRoundRect(cr, 3, 3, 58, 58, 14);
                       whiteShape(cr);
                   }});
    out.push_back({"shape2", 64, 64, [](cairo_t* cr) {
                       pathRegular(cr, 32, 32, 30, 4);
                       whiteShape(cr);
                   }});
    out.push_back({"shape3", 64, 64, [](cairo_t* cr) {
                       pathStar(cr, 32, 34, 31, 14, 5);
                       whiteShape(cr);
                   }});
    out.push_back({"shape4", 64, 64, [](cairo_t* cr) {
                       pathHeart(cr, 32, 31, 28);
                       whiteShape(cr);
                   }});
    out.push_back({"shape5", 64, 64, [](cairo_t* cr) {
                       // M_PI / 6 is half the 60 degrees between neighbouring corners of a
                       // hexagon.
                       pathRegular(cr, 32, 32, 30, 6, M_PI / 6);
                       whiteShape(cr);
                   }});
}

}  // namespace assetgen::art
