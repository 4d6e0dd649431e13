/*
 * Registers numbered skin frames and supplies the colours and small body pictures they share. The
 * add functions turn one drawing function into many named entries by binding the variant, and for
 * pieces also the piece, into a callback that runs when the frame is drawn. The picture helpers
 * build up their shapes in layers, from the dark or soft underlay to the bright top.
 */
#include "tools/assetgen/art/SkinFamily.h"

#include <array>
#include <cmath>

#include "tools/assetgen/art/Draw.h"

namespace assetgen::art {

void addFamily(FrameList& out, const std::string& name, int count, int width, int height,
               const std::function<void(cairo_t*, int)>& draw) {
    // The lambda copies draw and v, because the entry outlives both the loop and the caller's
    // function object. A count of 100 or more would also produce name_99, the name addBody uses.
    for (int v = 0; v < count; ++v) {
        out.push_back({name + "_" + std::to_string(v), width, height,
                       [draw, v](cairo_t* cr) { draw(cr, v); }});
    }
}

void addPieces(FrameList& out, const std::string& name, int pictures, int pieces, int width,
               int height, const std::function<void(cairo_t*, int, int)>& draw) {
    for (int p = 0; p < pictures; ++p) {
        // Pieces vary fastest: two pictures of two pieces give _0_0, _0_1, _1_0, _1_1.
        for (int k = 0; k < pieces; ++k) {
            out.push_back({name + "_" + std::to_string(p) + "_" + std::to_string(k), width, height,
                           [draw, p, k](cairo_t* cr) { draw(cr, p, k); }});
        }
    }
}

void addBody(FrameList& out, const std::string& name, int width, int height,
             std::function<void(cairo_t*)> draw) {
    out.push_back({name + "_99", width, height, std::move(draw)});
}

Rgb skinColor(int variant) {
    static constexpr std::array<Rgb, 10> colors = {
        hex(0xff4d4d), hex(0x3f8ef0), hex(0xffd21f), hex(0x2fcf6a), hex(0xb565f0),
        hex(0xff8c1a), hex(0x1fd6d6), hex(0xff6fb5), hex(0x9be22d), hex(0x8a5a3c)};
    // Wraps past the tenth colour, so variant 12 gets the third one again. Variants are expected
    // to be zero or more.
    return colors[static_cast<size_t>(variant) % colors.size()];
}

void puff(cairo_t* cr, double size, Rgb color) {
    const double c = size / 2;
    const double r = size * 0.22;
    // All three dark circles come before any light one, so no rim cuts across a neighbour's fill.
    // At size 100 the radii are 22 and 18.92 and the light circles sit 2 higher, which leaves the
    // rim thicker at the bottom.
    for (const auto& [dx, dy] : {Pt{-0.18, 0.08}, Pt{0.18, 0.1}, Pt{0.0, -0.14}}) {
        pathCircle(cr, c + dx * size, c + dy * size, r);
        fillFlat(cr, darker(color, 0.25), 0.9);
    }
    for (const auto& [dx, dy] : {Pt{-0.18, 0.06}, Pt{0.18, 0.08}, Pt{0.0, -0.16}}) {
        pathCircle(cr, c + dx * size, c + dy * size, r * 0.86);
        fillFlat(cr, color);
    }
    shine(cr, c - size * 0.06, c - size * 0.2, r * 0.7, r * 0.45, 0.6);
}

void connector(cairo_t* cr, double width, double height, Rgb color, double thickness) {
    // The line spans the full height, so stretched copies meet without a gap. The darker pass is
    // 2.5 wider, showing 1.25 on either side.
    cairo_move_to(cr, width / 2, height);
    cairo_line_to(cr, width / 2, 0);
    strokeRound(cr, darker(color, 0.35), thickness + 2.5);
    cairo_move_to(cr, width / 2, height);
    cairo_line_to(cr, width / 2, 0);
    strokeRound(cr, color, thickness);
}

void sparkle(cairo_t* cr, double size, Rgb color) {
    const double c = size / 2;
    shine(cr, c, c, c * 0.8, c * 0.8, 0.5);
    pathStar(cr, c, c, c * 0.9, c * 0.22, 4);
    fillFlat(cr, color);
    pathCircle(cr, c, c, c * 0.18);
    fillFlat(cr, kWhite);
}

void boldSparkle(cairo_t* cr, double size, Rgb color) {
    const double c = size / 2;
    pathStar(cr, c, c, c * 0.96, c * 0.36, 4);
    fillShaded(cr, color, 2.5, darker(color, 0.55));
    // M_PI / 4 is half the 90 degrees between the points of a four-point star.
    pathStar(cr, c, c, c * 0.55, c * 0.2, 4, M_PI / 4);
    fillFlat(cr, lighter(color, 0.6));
    pathCircle(cr, c, c, c * 0.2);
    fillFlat(cr, kWhite);
}

}  // namespace assetgen::art
