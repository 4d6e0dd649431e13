// Things to eat and grow: fruits, snacks, hot dogs and flowers.
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

constexpr Rgb kLeaf = hex(0x3fbf4f);
constexpr Rgb kStem = hex(0x7a4a26);

// The ellipse is centred `size` along the rotated axis, so the leaf's base sits at (x, y) and its
// tip 2 * size away. With y pointing down a negative angle lifts the tip: the apple's leaf starts
// at (36, 10) and ends near (52.6, 3).
void leaf(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    pathEllipse(cr, size, 0, size, size * 0.45);
    // Cairo's restore undoes the rotation but keeps the path, so the fill runs in the caller's
    // coordinates.
    cairo_restore(cr);
    fillShaded(cr, kLeaf, 2);
}

// Coordinates assume the 68 x 68 canvas given in addFoodSkins, with `c` its middle. Later shapes
// cover earlier ones, so the order within a case matters. Cases leave by `break`, not `return`, to
// reach the highlight they share at the end.
void fruit(cairo_t* cr, int v) {
    const double c = 34;
    switch (v) {
        case 0:  // apple
            // Stem and leaf go first so that the body hides their lower ends.
            line(cr, c, 16, c + 2, 6, kStem, 3.5);
            leaf(cr, c + 2, 10, -0.4, 9);
            pathHeart(cr, c, 38, 27);
            fillShaded(cr, hex(0xe8342e), 2.5);
            break;
        case 1:  // orange
            ball(cr, c, 38, 26, hex(0xff9a1a), 2.5);
            leaf(cr, c, 12, -0.5, 8);
            break;
        case 2:  // banana
            cairo_new_sub_path(cr);
            // One curve runs down the outer side to the tip at (60, 54), the next comes back along
            // the inner side; closing the path makes the short edge at the top.
            cairo_move_to(cr, 16, 10);
            cairo_curve_to(cr, 10, 40, 30, 62, 60, 54);
            cairo_curve_to(cr, 40, 52, 26, 40, 24, 10);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xffdf3a), 2.5);
            break;
        case 3:  // strawberry
            cairo_new_sub_path(cr);
            cairo_move_to(cr, c, 64);
            cairo_curve_to(cr, 6, 40, 8, 18, c, 18);
            cairo_curve_to(cr, 60, 18, 62, 40, c, 64);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xf0304a), 2.5);
            for (int i = 0; i < 7; ++i) {
                // Seeds sit in rows of three, with the middle row shifted by half a step: x is 22,
                // 34, 46 at y 30, then 28, 40, 52 at y 40, and the seventh lands at (22, 50).
                pathEllipse(cr, 22 + (i % 3) * 12 + (i / 3 == 1 ? 6 : 0), 30 + (i / 3) * 10, 1.6,
                            2.4);
                fillFlat(cr, hex(0xffe680));
            }
            pathStar(cr, c, 18, 13, 5, 5, M_PI);
            fillFlat(cr, kLeaf);
            break;
        case 4:  // grapes
            for (int row = 0; row < 4; ++row) {
                for (int i = 0; i < 4 - row; ++i) {
                    // Each row has one ball fewer and starts 7.5 further right, which keeps it
                    // centred: the top row runs from x 11.5 to 56.5, the last is a single ball at
                    // 34. Centres 15 apart with radius 8 make neighbours overlap slightly.
                    ball(cr, c - (3 - row) * 7.5 + i * 15, 24 + row * 12, 8, hex(0x8e4fd0), 1.5);
                }
            }
            leaf(cr, c, 12, -0.3, 9);
            break;
        case 5:  // watermelon slice
            cairo_new_sub_path(cr);
            // With y pointing down, 0 to pi is the lower half circle, and closing it gives the
            // flat cut edge. The flesh uses the same centre with radius 24 instead of 30, which
            // leaves a rind 6 wide.
            cairo_arc(cr, c, 22, 30, 0, M_PI);
            cairo_close_path(cr);
            fillShaded(cr, hex(0x2e9e4f), 2.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, 22, 24, 0, M_PI);
            cairo_close_path(cr);
            fillFlat(cr, hex(0xff4d5e));
            for (int i = 0; i < 5; ++i) {
                pathEllipse(cr, 18 + i * 8, 30 + (i % 2) * 6, 1.8, 3);
                fillFlat(cr, kInk);
            }
            break;
        case 6:  // cherries
            cairo_move_to(cr, 22, 46);
            cairo_curve_to(cr, 24, 28, 30, 14, 40, 8);
            // A second move_to keeps both stems in one path and one stroke. They meet at (40, 8),
            // where the leaf is attached too; the balls drawn afterwards cover the lower ends.
            cairo_move_to(cr, 48, 48);
            cairo_curve_to(cr, 46, 30, 42, 16, 40, 8);
            strokeRound(cr, kStem, 3);
            ball(cr, 22, 50, 12, hex(0xd81b3a), 2.5);
            ball(cr, 48, 52, 12, hex(0xd81b3a), 2.5);
            leaf(cr, 40, 8, 0.2, 9);
            break;
        case 7:  // pear
            cairo_new_sub_path(cr);
            cairo_move_to(cr, c, 12);
            // The outline is mirrored about x = 34 (46 and 22, 44 and 24, 54 and 14, 62 and 6), so
            // a point moved on one side needs its twin moved as well.
            cairo_curve_to(cr, 46, 12, 44, 30, 54, 44);
            cairo_curve_to(cr, 62, 62, 6, 62, 14, 44);
            cairo_curve_to(cr, 24, 30, 22, 12, c, 12);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xb8dc3c), 2.5);
            line(cr, c, 12, c, 4, kStem, 3.5);
            break;
        default:  // lemon
            pathEllipse(cr, c, 36, 28, 20);
            fillShaded(cr, hex(0xfff14a), 2.5);
            leaf(cr, c + 14, 18, -0.7, 8);
            break;
    }
    shine(cr, c - 10, 28, 7, 5, 0.55);
}

// Works like fruit, but for an 80 x 80 canvas with its middle at 40 and with no shared highlight
// at the end.
void snack(cairo_t* cr, int v) {
    const double c = 40;
    switch (v) {
        case 0:  // burger
            cairo_new_sub_path(cr);
            // From pi to 2 pi is the upper half circle. The layers are then painted downwards,
            // each covering the lower edge of the one before or meeting it.
            cairo_arc(cr, c, 36, 32, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xf2a541), 2.5);
            pathRoundRect(cr, 6, 38, 68, 8, 4);
            fillFlat(cr, kLeaf);
            pathRoundRect(cr, 8, 44, 64, 12, 6);
            fillShaded(cr, hex(0x7a3f1e), 2.5);
            pathRoundRect(cr, 8, 56, 64, 12, 6);
            fillShaded(cr, hex(0xf2a541), 2.5);
            for (int i = 0; i < 5; ++i) {
                pathEllipse(cr, 20 + i * 10, 20 + (i % 2) * 5, 2, 1.2);
                fillFlat(cr, hex(0xfff3d0));
            }
            break;
        case 1:  // donut
            pathCircle(cr, c, c, 32);
            pathCircle(cr, c, c, 11);
            // Even-odd turns the inner circle into a hole; under the winding rule two circles
            // traced the same way would fill solid. The rule is context state, so it is set back
            // once the icing is filled.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, hex(0xe0a060), 2.5);
            pathCircle(cr, c, c - 1, 27);
            pathCircle(cr, c, c - 1, 14);
            fillFlat(cr, hex(0xff7ab8));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            for (int i = 0; i < 10; ++i) {
                // A step of 0.63 is close to a tenth of a full turn, so ten sprinkles go once
                // round. Ending 0.2 further on and 2 further out tilts each one, while radii 20 to
                // 22 stay within the icing's 14 to 27.
                const double a = i * 0.63;
                line(cr, c + 20 * std::cos(a), c + 20 * std::sin(a), c + 22 * std::cos(a + 0.2),
                     c + 22 * std::sin(a + 0.2), skinColor(i), 3);
            }
            break;
        case 2:  // ice cream
            pathPolygon(cr, {{22, 40}, {58, 40}, {40, 78}});
            fillShaded(cr, hex(0xe8b060), 2.5);
            // The scoop reaches down to y 49 and so hides the cone's straight rim at y 40.
            pathCircle(cr, c, 30, 19);
            fillShaded(cr, hex(0xffb3d0), 2.5);
            pathCircle(cr, c, 12, 7);
            fillFlat(cr, hex(0xe8283a));
            break;
        case 3:  // pizza slice
            pathPolygon(cr, {{c, 76}, {8, 12}, {72, 12}});
            fillShaded(cr, hex(0xffcf4a), 2.5);
            pathRoundRect(cr, 6, 6, 68, 12, 6);
            fillShaded(cr, hex(0xd9903a), 2.5);
            for (const auto& [x, y] : {Pt{28, 28}, Pt{50, 30}, Pt{40, 50}}) {
                pathCircle(cr, x, y, 6);
                fillFlat(cr, hex(0xd8342e));
            }
            break;
        case 4:  // cupcake
            pathPolygon(cr, {{16, 44}, {64, 44}, {56, 76}, {24, 76}});
            fillShaded(cr, hex(0x5fb8ff), 2.5);
            // The three frosting circles are gathered in one path and painted by one call; they
            // hang below the cup's rim at y 44.
            pathCircle(cr, 24, 40, 13);
            pathCircle(cr, 56, 40, 13);
            pathCircle(cr, 40, 30, 17);
            fillShaded(cr, hex(0xfff0f5), 2.5);
            pathCircle(cr, 40, 12, 6);
            fillFlat(cr, hex(0xe8283a));
            break;
        case 5:  // onigiri
            pathPolygon(cr, {{40, 6}, {74, 70}, {6, 70}});
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            fillShaded(cr, kWhite, 3);
            pathRoundRect(cr, 26, 46, 28, 26, 3);
            fillFlat(cr, hex(0x1e6b3a));
            pathCircle(cr, 40, 34, 6);
            fillFlat(cr, hex(0xe8345a));
            break;
        case 6:  // fries
            // Tops step through y 8, 13 and 18 while the height stays 40, so the sticks end
            // between 48 and 58. The carton must come later, as it hides those ends.
            for (int i = 0; i < 6; ++i) {
                pathRoundRect(cr, 18 + i * 8, 8 + (i % 3) * 5, 7, 40, 2);
                fillShaded(cr, hex(0xffd84a), 1.5);
            }
            pathPolygon(cr, {{14, 36}, {66, 36}, {60, 76}, {20, 76}});
            fillShaded(cr, hex(0xe8342e), 2.5);
            break;
        case 7:  // cookie
            ball(cr, c, c, 32, hex(0xd9a05a), 2.5);
            for (const auto& [x, y] :
                 {Pt{-12, -10}, Pt{10, -14}, Pt{14, 8}, Pt{-6, 14}, Pt{0, 0}}) {
                pathCircle(cr, c + x, c + y, 4.5);
                fillFlat(cr, hex(0x4a2a14));
            }
            break;
        default:  // candy
            // Both wrapper ends share one path. Their inner points at x 22 and 58 lie under the
            // ball, which spans 20 to 60, so the wrapper has to be drawn first.
            pathPolygon(cr, {{4, 26}, {22, 40}, {4, 54}});
            pathPolygon(cr, {{76, 26}, {58, 40}, {76, 54}});
            fillShaded(cr, hex(0xff6fb5), 2.5);
            ball(cr, c, c, 20, hex(0xff3d8b), 2.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c, 11, 0, M_PI * 1.5);
            strokeRound(cr, kWhite, 4);
            break;
    }
}

void hotdog(cairo_t* cr, int v) {
    // Lying across its whole picture: sausage ends showing past a split bun, a squiggle of
    // sauce along the top.
    static constexpr Rgb sauces[] = {hex(0xffd21f), hex(0xe8342e), hex(0x5ccf5c), hex(0xff8c1a),
                                     hex(0xfff3c0), hex(0x8a4a2a), hex(0xff5fa2)};
    // The remainder keeps the index inside the seven sauces; `v` must not be negative.
    const Rgb sauce = sauces[v % 7];
    const Rgb bun = v % 2 == 0 ? hex(0xf2b25a) : hex(0xe09a48);
    cairo_save(cr);
    cairo_translate(cr, 28, 28);
    cairo_rotate(cr, -0.35);
    // Drawn back to front around the middle of a 56 x 56 grid. The sausage is 56 long against 52
    // and 46 for the bun halves, which is why its ends show.
    pathRoundRect(cr, -26, -4, 52, 18, 9);  // back half of the bun
    fillShaded(cr, darker(bun, 0.1), 2.5);
    pathRoundRect(cr, -28, -9, 56, 14, 7);  // the sausage
    fillShaded(cr, v >= 4 ? hex(0xd0563a) : hex(0xb8442a), 2.5);
    pathRoundRect(cr, -23, 0, 46, 17, 8);  // front half of the bun
    fillShaded(cr, bun, 2.5);
    cairo_move_to(cr, -19, -2);
    for (int i = 0; i < 7; ++i) cairo_line_to(cr, -16 + i * 6, i % 2 == 0 ? -7 : -1);
    strokeRound(cr, darker(sauce, 0.35), 5.5);
    // The same zigzag is traced again for a second stroke. At 3.5 wide over 5.5 it leaves a darker
    // rim of 1 on each side, so both loops must stay identical.
    cairo_move_to(cr, -19, -2);
    for (int i = 0; i < 7; ++i) cairo_line_to(cr, -16 + i * 6, i % 2 == 0 ? -7 : -1);
    strokeRound(cr, sauce, 3.5);
    shine(cr, -10, 5, 8, 3, 0.5);
    cairo_restore(cr);
}

void flower(cairo_t* cr, int v) {
    const Rgb petal = skinColor(v + 7 == 15 ? 2 : v + 7);
    const double c = 36;
    // Gives 5, 6 or 7 petals, spread evenly whatever the count.
    const int petals = 5 + v % 3;
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * M_PI / petals;
        cairo_save(cr);
        cairo_translate(cr, c + 17 * std::cos(a), c + 17 * std::sin(a));
        cairo_rotate(cr, a);
        // The long axis points outwards: centred 17 from the middle with radius 15, a petal covers
        // 2 to 32. The ball of radius 11 drawn last hides the inner ends.
        pathEllipse(cr, 0, 0, 15, 10);
        cairo_restore(cr);
        fillShaded(cr, petal, 2.5);
    }
    ball(cr, c, c, 11, hex(0xffc933), 2);
}

}  // namespace

void addFoodSkins(FrameList& out) {
    // Counts and sizes are tied to the drawing functions: nine fruits match cases 0 to 7 plus the
    // default, and 68 is twice the `c` used there.
    addFamily(out, "fruit", 9, 68, 68, fruit);
    addFamily(out, "food", 9, 80, 80, snack);
    // Drawn on a 56 grid into a larger picture, so the head stands out from its sauce line.
    addFamily(out, "hotdog", 7, 80, 80, [](cairo_t* cr, int v) {
        // Scaling by 80 / 56 maps the grid's middle at 28 to 40, the middle of the larger picture.
        cairo_scale(cr, 80.0 / 56.0, 80.0 / 56.0);
        hotdog(cr, v);
    });
    // The body uses the yellow of the first sauce, whichever head it follows.
    addBody(out, "hotdog", 16, 40, [](cairo_t* cr) { connector(cr, 16, 40, hex(0xffd21f), 9); });
    addFamily(out, "flower", 7, 72, 72, flower);
    addBody(out, "flower", 24, 40, [](cairo_t* cr) {
        connector(cr, 24, 40, kLeaf, 5);
        leaf(cr, 12, 26, -0.6, 6);
    });
}

}  // namespace assetgen::art
