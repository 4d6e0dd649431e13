// Effect pictures on the snake head (magnet, booster) and the head-loss burst animation.
#include <cmath>
#include <string>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

void magnetMode(cairo_t* cr) {
    // A green halo (the magnet's circle is green) with the magnet over the head.
    cairo_pattern_t* halo = cairo_pattern_create_radial(64, 64, 20, 64, 64, 62);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.3, 1, 0.4, 0.0);
    // The glow peaks at radius 49.4, which is 20 plus 0.7 of 42. Both end stops are transparent,
    // so painting the whole picture leaves the middle and the corners clear.
    cairo_pattern_add_color_stop_rgba(halo, 0.7, 0.3, 1, 0.4, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.3, 1, 0.4, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 64, 58, 26, M_PI, 0);
    strokeRound(cr, kInk, 20);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 64, 58, 26, M_PI, 0);
    // The red stroke is 6 narrower than the ink beneath it, leaving a 3-unit dark edge on each
    // side. Round caps are still set from strokeRound.
    cairo_set_line_width(cr, 14);
    setRgb(cr, hex(0xff3b3b));
    cairo_stroke(cr);
    for (const double x : {38.0, 90.0}) {
        cairo_rectangle(cr, x - 7, 58, 14, 18);
        fillKeep(cr, hex(0xeeeeee));
        strokeRound(cr, kInk, 3);
    }
    for (const double x : {26.0, 64.0, 102.0}) {
        // The outer streaks lean away from the centre: 26 ends at 18.4 and 102 at 109.6, while 64
        // stays vertical.
        line(cr, x, 96, x + (x - 64) * 0.2, 112, kWhite, 4);
    }
}

void boosterMode(cairo_t* cr) {
    // Drawn for additive blending: warm rays that glow over the head.
    cairo_pattern_t* core = cairo_pattern_create_radial(64, 64, 0, 64, 64, 60);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 0.95, 0.6, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 0.4, 1, 0.6, 0.1, 0.6);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.3, 0.0, 0.0);
    // The tips reach 62 but the gradient is already transparent at 60, so the rays fade out
    // without a hard end.
    pathStar(cr, 64, 64, 62, 26, 12);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    shine(cr, 64, 64, 30, 30, 0.7);
}

void killBurst(cairo_t* cr, int step) {
    // Frames 1..5: a hot flash that grows into a ring of sparks and cools as it fades.
    const double t = (step - 1) / 4.0;
    const double alpha = 1.0 - t * 0.45;
    const double r = 16 + t * 42;
    cairo_pattern_t* flash = cairo_pattern_create_radial(64, 64, 0, 64, 64, r);
    cairo_pattern_add_color_stop_rgba(flash, 0, 1, 1, 0.85, 0.95 - 0.7 * t);
    cairo_pattern_add_color_stop_rgba(flash, 0.6, 1, 0.75, 0.2, 0.7 - 0.5 * t);
    cairo_pattern_add_color_stop_rgba(flash, 1, 1, 0.45, 0.1, 0);
    pathCircle(cr, 64, 64, r);
    cairo_set_source(cr, flash);
    cairo_fill(cr);
    cairo_pattern_destroy(flash);
    pathCircle(cr, 64, 64, r);
    // The ring thins from 13 to 3 as it grows, marking the edge where the flash has faded to
    // nothing.
    strokeRound(cr, mix(hex(0xfff6c0), hex(0xff9a3c), t), 10 * (1 - t) + 3, alpha);
    for (int i = 0; i < 8; ++i) {
        // Eight sparks sit 45 degrees apart and turn together by 0.4 radians over the animation.
        const double a = i * M_PI / 4 + t * 0.4;
        const double d = r + 6 + t * 6;
        pathStar(cr, 64 + d * std::cos(a), 64 + d * std::sin(a), 9 * (1 - t * 0.5), 3, 4, a);
        fillFlat(cr, i % 2 == 0 ? kWhite : hex(0xffe066), alpha);
    }
}

}  // namespace

void addEffectFrames(FrameList& out) {
    out.push_back({"magnet_mode", 128, 128, magnetMode});
    out.push_back({"booster_mode", 128, 128, boosterMode});
    for (int i = 1; i <= 5; ++i) {
        out.push_back(
            {"snake_rm" + std::to_string(i), 128, 128, [i](cairo_t* cr) { killBurst(cr, i); }});
    }
}

}  // namespace assetgen::art
