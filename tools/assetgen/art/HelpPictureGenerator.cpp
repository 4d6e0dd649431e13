// Writes the four help pictures "image/help_0.png" .. "image/help_3.png" (460 x 610): steering
// by swiping, blocks that cost body parts, food that adds them, and the items.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/art/ScenePainter.h"

namespace assetgen::art {
namespace {

// Composes four fixed-size scenes with cairo and saves each as a numbered PNG. writePage owns the
// surface and the shared steps (clip, background, border, file), while a page function passed in
// as a pointer paints just its own scene. Pages place things by lane through column, in pixels,
// and convert field units with kField. body builds the point lists that paintSnake draws, head
// first. Within a page, later calls paint over earlier ones, so the order of statements is the
// stacking order.
constexpr int kWidth = 460;
constexpr int kHeight = 610;
constexpr double kField = kWidth / 640.0;  // the field's 640 units across the picture
constexpr double kCell = 128 * kField;

// Returns the centre of lane i in pixels. kCell is 128 * 460 / 640 = 92, so lanes 0 to 4 sit at
// 46, 138, 230, 322 and 414 and exactly fill the 460-pixel width.
double column(int i) {
    return kCell / 2 + i * kCell;
}

using Path = std::vector<std::pair<double, double>>;

// A body trailing straight down from the head, bending toward bendX after `straight` parts.
Path body(double x, double y, int parts, double bendX = 0, int straight = 99) {
    Path path;
    double px = x;
    for (int i = 0; i < parts; ++i) {
        // Each part past `straight` closes 12% of the distance left to bendX, giving a curve that
        // eases in without reaching it. From x = 230 toward 138, the first bent part lands at
        // 218.96. With the default of 99, the short bodies drawn here stay straight and bendX is
        // ignored.
        if (i >= straight) px += (bendX - px) * 0.12;
        path.emplace_back(px, y + i * 32 * kField);
    }
    return path;
}

void frameBorder(cairo_t* cr) {
    // The inset of 1.5 is half the stroke width of 3, so the line's outer edge falls on the
    // picture's edge instead of being cut off.
    pathRoundRect(cr, 1.5, 1.5, kWidth - 3, kHeight - 3, 18);
    strokeRound(cr, hex(0x3a3a44), 3);
}

void swipePage(cairo_t* cr) {
    const int numbers[] = {6, 2, 0, 14, 4};
    for (int i = 0; i < 5; ++i) {
        // A 0 leaves its lane empty, which opens a gap straight above the snake in lane 2.
        if (numbers[i] > 0) paintBlock(cr, column(i), 110, kCell - 4, numbers[i]);
    }
    for (int i = 1; i <= 3; ++i) {
        // Ghost circles spread 34, 68 and 102 pixels to both sides, with strengths 0.3, 0.15 and
        // 0.1, to suggest sideways movement.
        paintFrame(cr, "circle_64", column(2) - i * 34, 250, 0.52 * kField * 1.2, kWhite, 0.3 / i);
        paintFrame(cr, "circle_64", column(2) + i * 34, 250, 0.52 * kField * 1.2, kWhite, 0.3 / i);
    }
    paintSnake(cr, body(column(2), 250, 8, column(1), 3), kField * 1.2, {0, 1, 0}, 8);
    paintFrame(cr, "tutorial_arrow", kWidth / 2.0, 480, 0.75);
    paintFrame(cr, "tutorial_hand", kWidth / 2.0 + 30, 560, 0.7, kWhite, 1.0, -12);
}

void blockPage(cairo_t* cr) {
    const int numbers[] = {9, 3, 5, 21, 2};
    for (int i = 0; i < 5; ++i) paintBlock(cr, column(i), 170, kCell - 4, numbers[i]);
    // The head presses on the 5: each touch takes a part from both.
    const double hx = column(2);
    const double hy = 170 + kCell / 2 + 20;
    // The last argument is 0 here, where the other pages' bodies pass their part count; the 6 is
    // painted by hand to the left of the head instead.
    paintSnake(cr, body(hx, hy, 6), kField * 1.2, {1, 0, 1}, 0);
    paintLabel(cr, "6", hx - 40, hy + 10, 26 * kField * 1.2, kWhite, 5);
    paintFrame(cr, "snake_rm2", hx, hy - 12, 0.6, hex(0xff66ff));
    paintLabel(cr, "-1", hx + 62, hy - 20, 40, hex(0xff5a5a), 7);
    paintLabel(cr, "-1", hx + 40, 120, 34, hex(0xffd21f), 6);
    for (int i = 0; i < 6; ++i) {
        const double a = -M_PI / 2 + (i - 2.5) * 0.45;
        cairo_save(cr);
        cairo_translate(cr, hx + 80 * std::cos(a), 230 + 60 * std::sin(a));
        cairo_rotate(cr, i * 0.9);
        pathPolygon(cr, {{-6, -4}, {5, -6}, {7, 4}, {-3, 7}});
        // Cairo keeps the current path across a restore, so the chip stays moved and turned while
        // the fill runs in page coordinates.
        cairo_restore(cr);
        fillFlat(cr, blockColor(5), 0.9);
    }
}

void foodPage(cairo_t* cr) {
    const double y = 200;
    const int food[] = {3, 0, 5, 2, 0};
    for (int i = 0; i < 5; ++i) {
        if (food[i] == 0) continue;
        // A path of one point draws a food item as a snake that is just a head.
        paintSnake(cr, {{column(i), y}}, kField * 1.2, {1, 1, 0}, food[i]);
    }
    paintBlock(cr, column(4), y, kCell - 4, 7);
    paintBlock(cr, column(1), 60, kCell - 4, 18);
    // The snake has just eaten the 4 in its lane.
    const double hx = column(1);
    paintSnake(cr, body(hx, 330, 10, column(2), 6), kField * 1.2, {0, 1, 1}, 10);
    paintLabel(cr, "+4", hx + 64, 300, 40, hex(0x7dff7a), 7);
    pathCircle(cr, hx, 330, 34);
    strokeRound(cr, kWhite, 4, 0.5);
}

void itemPage(cairo_t* cr) {
    const char* items[] = {"item_magnet", "item_booster", "item_bomb", "item_snake",
                           "item_allfood"};
    for (int i = 0; i < 5; ++i) paintFrame(cr, items[i], column(i), 90, 0.62);
    paintFrame(cr, "item_jewel2", column(2), 200, 0.7);
    // A magnet at work: the green circle around the head pulls the food in.
    const double hx = column(1) + 20;
    const double hy = 420;
    // Dividing by 64 turns a diameter into a scale for a picture 64 wide: 2 * 150 * 0.71875 is
    // about 216 pixels, a scale near 3.37.
    paintFrame(cr, "circle_64", hx, hy, 2 * 150 * kField / 64, {0, 1, 0}, 0.16);
    paintSnake(cr, body(hx, hy, 6), kField * 1.2, {1, 0.5, 0}, 6);
    paintFrame(cr, "magnet_mode", hx, hy, 0.5 * kField * 1.2);
    for (const auto& [fx, fy] :
         {std::pair{hx + 90.0, hy - 70.0}, std::pair{hx - 70.0, hy - 95.0}}) {
        paintSnake(cr, {{fx, fy}}, kField * 1.2, {1, 1, 0}, 2);
        // The pull line covers 30% to 65% of the way from food to head, so it stops short of both.
        cairo_move_to(cr, fx + (hx - fx) * 0.3, fy + (hy - fy) * 0.3);
        cairo_line_to(cr, fx + (hx - fx) * 0.65, fy + (hy - fy) * 0.65);
        strokeRound(cr, hex(0x7dff7a), 4, 0.7);
    }
    // And a bomb's red blast clearing the blocks around it.
    const double bx = column(3) + 10;
    const double by = 300;
    paintBlock(cr, column(4), by, kCell - 4, 4);
    paintFrame(cr, "circle_64", bx, by, 2 * 120 * kField / 64, {1, 0, 0}, 0.5);
    paintFrame(cr, "white_circle", bx, by, 2 * 120 * kField / 64 * 0.25, {1, 0, 0}, 0.5);
    paintFrame(cr, "item_bomb", bx, by, 0.5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3;
        cairo_save(cr);
        cairo_translate(cr, bx + 70 * std::cos(a), by + 70 * std::sin(a));
        cairo_rotate(cr, i * 0.8);
        pathPolygon(cr, {{-6, -4}, {5, -6}, {7, 4}, {-3, 7}});
        cairo_restore(cr);
        fillFlat(cr, blockColor(3 + i * 5), 0.9);
    }
}

bool writePage(const Context& ctx, int page, void (*draw)(cairo_t*)) {
    Picture picture(kWidth, kHeight);
    cairo_t* cr = picture.cr();
    pathRoundRect(cr, 0, 0, kWidth, kHeight, 18);
    // The clip has to precede the drawing to keep the rounded corners free of paint. It stays
    // active for the whole page, so page functions must balance their own cairo_save and
    // cairo_restore calls.
    cairo_clip(cr);
    fieldBackground(cr, kWidth, kHeight);
    draw(cr);
    frameBorder(cr);
    return writePng(ctx.outDir / "image" / ("help_" + std::to_string(page) + ".png"),
                    picture.toRgba());
}

bool generateHelpPictures(const Context& ctx) {
    // The && chain stops at the first page that fails to write; pages saved before it remain on
    // disk.
    return writePage(ctx, 0, swipePage) && writePage(ctx, 1, blockPage) &&
           writePage(ctx, 2, foodPage) && writePage(ctx, 3, itemPage);
}

const GeneratorRegistrar registrar("art-help", generateHelpPictures);

}  // namespace
}  // namespace assetgen::art
