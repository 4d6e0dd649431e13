// Skins with faces and bodies: emoji, cats, animals, people, butterflies, fish, hands, feet.
#include <array>
#include <cmath>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/SkinFamily.h"

namespace assetgen::art {
namespace {

// Used for both the emoji disc and the connector under it, so the two pieces match in colour.
constexpr Rgb kEmoji = hex(0xffcf33);

// Both circles go into one path and are filled together. The gap runs from the centre to each eye,
// so with cx 32 and gap 9 the eyes sit at 23 and 41, 18 apart.
void eyesDots(cairo_t* cr, double cx, double cy, double gap, double r) {
    pathCircle(cr, cx - gap, cy, r);
    pathCircle(cr, cx + gap, cy, r);
    fillFlat(cr, kInk);
}

// Paints the shared yellow disc first, then lays one expression over it according to v. Cases 0 to
// 6 plus the default make up the eight pictures registered below; a new expression needs its own
// case, or it falls into the laughing one.
void imoticon(cairo_t* cr, int v) {
    const double c = 32;
    // Radius 29 plus half of the 2.5 outline reaches 30.25 from the centre, which leaves a thin
    // clear margin inside the 64-unit picture.
    ball(cr, c, c, 29, kEmoji, 2.5);
    switch (v) {
        case 0:
            cuteFace(cr, c, c, 26);
            break;
        case 1:  // grin
            eyesDots(cr, c, 26, 9, 4);
            cairo_new_sub_path(cr);
            // In cairo y grows downward, so an arc from 0 to pi passes through the bottom. Closing
            // it adds the straight upper edge and makes an open mouth.
            cairo_arc(cr, c, 36, 14, 0, M_PI);
            cairo_close_path(cr);
            fillKeep(cr, kWhite);
            strokeRound(cr, kInk, 2.5);
            break;
        case 2:  // wink
            pathCircle(cr, c - 9, 26, 4);
            fillFlat(cr, kInk);
            line(cr, c + 5, 26, c + 14, 26, kInk, 3.5);
            cairo_new_sub_path(cr);
            // Trimming 0.2 radians from each end keeps the smile shorter than a half circle.
            cairo_arc(cr, c, 36, 10, 0.2, M_PI - 0.2);
            strokeRound(cr, kInk, 3.5);
            break;
        case 3:  // love
            pathHeart(cr, c - 10, 26, 7);
            pathHeart(cr, c + 10, 26, 7);
            fillFlat(cr, hex(0xff3355));
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, 38, 9, 0.2, M_PI - 0.2);
            strokeRound(cr, kInk, 3.5);
            break;
        case 4:  // cool
            pathRoundRect(cr, c - 22, 20, 19, 11, 5);
            pathRoundRect(cr, c + 3, 20, 19, 11, 5);
            fillFlat(cr, kInk);
            // The lenses span x 10 to 29 and 35 to 54. This bridge runs from 28 to 36, so it
            // overlaps both and leaves no gap.
            line(cr, c - 4, 23, c + 4, 23, kInk, 3);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, 38, 9, 0.3, M_PI - 0.3);
            strokeRound(cr, kInk, 3.5);
            break;
        case 5:  // surprised
            eyesDots(cr, c, 25, 9, 4.5);
            pathEllipse(cr, c, 42, 6, 8);
            fillFlat(cr, kInk);
            break;
        case 6:  // tongue
            eyesDots(cr, c, 26, 9, 4);
            line(cr, c - 11, 38, c + 11, 38, kInk, 3.5);
            // Painted after the mouth line, so the top of the tongue at y 37 overlaps the line at
            // y 38.
            pathEllipse(cr, c + 3, 43, 6, 6);
            fillFlat(cr, hex(0xff6680));
            break;
        default:  // laughing
            cairo_new_sub_path(cr);
            // From pi to two pi the arc passes over the top, giving eyes squeezed shut into
            // arches.
            cairo_arc(cr, c - 9, 28, 5, M_PI, 2 * M_PI);
            strokeRound(cr, kInk, 3.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c + 9, 28, 5, M_PI, 2 * M_PI);
            strokeRound(cr, kInk, 3.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, 36, 13, 0, M_PI);
            cairo_close_path(cr);
            fillFlat(cr, hex(0x8a2b2b));
            pathEllipse(cr, c - 19, 38, 4, 3);
            pathEllipse(cr, c + 19, 38, 4, 3);
            fillFlat(cr, hex(0xff8a8a), 0.8);
            break;
    }
}

// Builds the cat from back to front: ears, head, stripes, eyes, nose, whiskers. v indexes the fur
// table unchecked, so it must be 0 to 9.
void cat(cairo_t* cr, int v) {
    static constexpr std::array<Rgb, 10> fur = {
        hex(0xff9a3c), hex(0x9a9aa6), hex(0x3a3a44), hex(0xf4f4f4), hex(0x8b5a3c),
        hex(0xf2d9a6), hex(0xffb36b), hex(0x6d6d7a), hex(0xd9d9e3), hex(0xc98b4f)};
    const Rgb coat = fur[static_cast<size_t>(v)];
    // Coat 2 is nearly black, so its whiskers switch to a light colour to stay visible. The pupils
    // keep the normal ink because they lie on coloured eyes.
    const Rgb ink = (v == 2) ? hex(0xf0f0f0) : kInk;
    pathPolygon(cr, {{8, 28}, {10, 2}, {28, 16}});
    pathPolygon(cr, {{56, 28}, {54, 2}, {36, 16}});
    // Both ears are filled as one path and share one gradient. They come before the head, whose
    // ellipse then hides their lower edges.
    fillShaded(cr, coat, 2.5);
    pathPolygon(cr, {{12, 22}, {13, 8}, {23, 16}});
    pathPolygon(cr, {{52, 22}, {51, 8}, {41, 16}});
    fillFlat(cr, hex(0xff9eb5));
    pathEllipse(cr, 32, 36, 27, 24);
    fillShaded(cr, coat, 2.5);
    // Coats 0, 3, 6 and 9 get forehead stripes, in a shade taken from the coat so they suit any
    // fur colour.
    if (v % 3 == 0) {
        line(cr, 32, 13, 32, 22, darker(coat, 0.3), 4);
        line(cr, 24, 15, 26, 22, darker(coat, 0.3), 3.5);
        line(cr, 40, 15, 38, 22, darker(coat, 0.3), 3.5);
    }
    pathEllipse(cr, 22, 34, 4.5, 6);
    pathEllipse(cr, 42, 34, 4.5, 6);
    fillFlat(cr, v % 2 == 0 ? hex(0x4fb34f) : hex(0x3a8fd9));
    // Same centres as the eyes but only 1.8 wide against 4.5, which leaves narrow slit pupils with
    // colour on both sides.
    pathEllipse(cr, 22, 34, 1.8, 5);
    pathEllipse(cr, 42, 34, 1.8, 5);
    fillFlat(cr, kInk);
    pathPolygon(cr, {{29, 43}, {35, 43}, {32, 47}});
    fillFlat(cr, hex(0xff7a9a));
    // The sign s mirrors the whiskers about x 32: the left pair runs from 24 out to 7, the right
    // pair from 40 out to 57.
    for (const double s : {-1.0, 1.0}) {
        line(cr, 32 + s * 8, 47, 32 + s * 25, 44, ink, 1.5);
        line(cr, 32 + s * 8, 49, 32 + s * 25, 51, ink, 1.5);
    }
}

// Draws what sits behind the head first, then the head circle, then the features on top. v follows
// the order listed below and must be 0 to 9, since it indexes the colour table and selects every
// special case.
void animal(cairo_t* cr, int v) {
    // dog, bear, panda, pig, rabbit, frog, monkey, mouse, lion, koala
    const double c = 38;
    static constexpr std::array<Rgb, 10> head = {
        hex(0xd9a066), hex(0x9b6a43), hex(0xf7f7f7), hex(0xffb3c6), hex(0xf0f0f0),
        hex(0x5ccf5c), hex(0xa0703c), hex(0xb8b8c4), hex(0xffc24d), hex(0xa9a9b8)};
    const Rgb h = head[static_cast<size_t>(v)];
    if (v == 8) {  // mane
        // The points reach 36 from the centre while the head has radius 26, so they stick out
        // around it once the head covers the middle.
        pathStar(cr, c, 42, 36, 28, 14);
        fillShaded(cr, hex(0xd9781a), 2.5);
    }
    if (v == 4) {  // long ears
        pathEllipse(cr, c - 11, 16, 7, 16);
        pathEllipse(cr, c + 11, 16, 7, 16);
        fillShaded(cr, h, 2.5);
        pathEllipse(cr, c - 11, 17, 3.5, 11);
        pathEllipse(cr, c + 11, 17, 3.5, 11);
        fillFlat(cr, hex(0xff9eb5));
    } else if (v == 0) {  // floppy ears
        pathEllipse(cr, c - 24, 36, 8, 16);
        pathEllipse(cr, c + 24, 36, 8, 16);
        fillShaded(cr, darker(h, 0.35), 2.5);
    } else if (v == 3) {
        pathPolygon(cr, {{c - 24, 30}, {c - 22, 12}, {c - 8, 22}});
        pathPolygon(cr, {{c + 24, 30}, {c + 22, 12}, {c + 8, 22}});
        fillShaded(cr, h, 2.5);
    } else if (v != 5 && v != 8) {
        const double er = (v == 7 || v == 9) ? 13 : 9;
        const Rgb ear = (v == 2) ? kInk : (v == 6 ? hex(0xf0c89a) : h);
        pathCircle(cr, c - 22, 24, er);
        pathCircle(cr, c + 22, 24, er);
        fillShaded(cr, ear, 2.5);
        if (v == 7 || v == 9) {  // pink inner ears
            // Scaled from the outer ear, so radius 13 gives an inner ear of 7.15 and the rim keeps
            // its proportion if er changes.
            pathCircle(cr, c - 22, 24, er * 0.55);
            pathCircle(cr, c + 22, 24, er * 0.55);
            fillFlat(cr, hex(0xff9eb5));
        }
    }
    // Has to follow the ears and mane, because it covers their inner parts and makes them look
    // attached behind the head.
    pathCircle(cr, c, 44, 26);
    fillShaded(cr, h, 2.5);
    if (v == 5) {  // frog eyes on top
        // Each eye is finished in three layers, bump, white and pupil, and every fill consumes its
        // path before the next layer starts.
        for (const double s : {-1.0, 1.0}) {
            pathCircle(cr, c + s * 13, 24, 9);
            fillShaded(cr, h, 2.5);
            pathCircle(cr, c + s * 13, 24, 6);
            fillFlat(cr, kWhite);
            pathCircle(cr, c + s * 13, 25, 3.2);
            fillFlat(cr, kInk);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, 46, 14, 0.3, M_PI - 0.3);
        strokeRound(cr, kInk, 3);
        // The frog is complete here. Without this return it would also get the dot eyes, nose and
        // cheeks meant for the other heads.
        return;
    }
    if (v == 2) {  // panda patches
        pathEllipse(cr, c - 10, 40, 7, 9);
        pathEllipse(cr, c + 10, 40, 7, 9);
        fillFlat(cr, kInk);
        // The eyes are white dots, since the ink dots used for the other animals would vanish on
        // the dark patches.
        pathCircle(cr, c - 10, 39, 2.5);
        pathCircle(cr, c + 10, 39, 2.5);
        fillFlat(cr, kWhite);
    } else {
        eyesDots(cr, c, 38, 10, 3.6);
    }
    const bool snout = v == 0 || v == 1 || v == 3 || v == 6 || v == 8;
    if (v == 6) {
        // The muzzle is wider than the usual snout and uses the same tan as this animal's ears, so
        // change both colours together.
        pathEllipse(cr, c, 50, 16, 11);
        fillFlat(cr, hex(0xf0c89a));
    } else if (snout) {
        pathEllipse(cr, c, 52, 11, 8);
        fillFlat(cr, lighter(h, 0.4));
    }
    if (v == 3) {
        pathEllipse(cr, c, 52, 8, 6);
        // The fill keeps the path so that the stroke can outline the same ellipse. The nostrils
        // come last, or the fill would cover them.
        fillKeep(cr, hex(0xff8fab));
        strokeRound(cr, darker(h, 0.4), 2);
        pathCircle(cr, c - 3, 52, 1.6);
        pathCircle(cr, c + 3, 52, 1.6);
        fillFlat(cr, kInk);
    } else {
        // The default nose is 4 by 3 in radius; 9 gets a larger 6 by 5 one. 4 and 7 get a pink
        // nose, the rest an ink one.
        pathEllipse(cr, c, 49, v == 9 ? 6 : 4, v == 9 ? 5 : 3);
        fillFlat(cr, v == 4 || v == 7 ? hex(0xff6f91) : kInk);
    }
    pathEllipse(cr, c - 17, 50, 4.5, 3);
    pathEllipse(cr, c + 17, 50, 4.5, 3);
    fillFlat(cr, hex(0xff7a9a), 0.7);
    if (v == 7) {
        for (const double s : {-1.0, 1.0}) line(cr, c + s * 6, 52, c + s * 20, 50, kInk, 1.5);
    }
}

// Layers hair behind, head, fringe, then features. v indexes both the skin and the hair table, so
// the two must stay the same length and v must be 0 to 6.
void face(cairo_t* cr, int v) {
    static constexpr std::array<Rgb, 7> skin = {hex(0xffd8b5), hex(0xf1c27d), hex(0xc68642),
                                                hex(0x8d5524), hex(0xffdcc0), hex(0xe0ac69),
                                                hex(0xf6c9a0)};
    static constexpr std::array<Rgb, 7> hair = {hex(0x3b2a1e), hex(0xf2c94c), hex(0x1a1a1a),
                                                hex(0x2b1a10), hex(0xd9541e), hex(0x7a4a26),
                                                hex(0xff6fb5)};
    const double c = 34;
    const Rgb h = hair[static_cast<size_t>(v)];
    // Variants 1, 3 and 5 get this block of hair. It is painted before the head circle, which
    // leaves it showing at the sides and below.
    if (v % 2 == 1) {  // long hair behind
        pathRoundRect(cr, 8, 14, 52, 48, 20);
        fillFlat(cr, h);
    }
    pathCircle(cr, c, 38, 25);
    fillShaded(cr, skin[static_cast<size_t>(v)], 2.5);
    cairo_new_sub_path(cr);
    // The arc runs over the top of the head from just above the left side to just above the right.
    // Its radius is 26 against the head's 25 and its centre is 2 higher, so it covers the crown;
    // the curve then returns across the forehead.
    cairo_arc(cr, c, 36, 26, M_PI * 1.02, M_PI * 1.98);
    cairo_curve_to(cr, 52, 26, 30, 28, 10, 30);
    cairo_close_path(cr);
    fillShaded(cr, h, 2);
    if (v == 3) {  // cap of curls
        for (int i = 0; i < 5; ++i) {
            // Centres fall at x 16, 25, 34, 43 and 52, symmetric about the head's centre of 34.
            pathCircle(cr, 16 + i * 9, 16, 7);
            fillFlat(cr, h);
        }
    }
    cuteFace(cr, c, 44, 18);
    pathEllipse(cr, c - 14, 48, 4, 2.5);
    pathEllipse(cr, c + 14, 48, 4, 2.5);
    fillFlat(cr, hex(0xff8a8a), 0.6);
    if (v == 4) {  // glasses
        // cuteFace with s 18 puts the eyes about 6.5 from the centre at y 41.8, so rings at 7 and
        // y 42 frame them. Moving or resizing the face means moving these too.
        pathCircle(cr, c - 7, 42, 6);
        pathCircle(cr, c + 7, 42, 6);
        strokeRound(cr, kInk, 2);
    }
}

// Paints one side completely, then its mirror image, then the body over the join. The two wing
// colours come from skinColor indexes three apart.
void butterfly(cairo_t* cr, int v) {
    const Rgb a = skinColor(v);
    const Rgb b = skinColor(v + 3);
    const double c = 42;
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, c + s * 18, 30);
        cairo_rotate(cr, s * -0.5);
        pathEllipse(cr, 0, 0, 18, 24);
        // The rotation applies only while the path is built. Restoring before the fill keeps the
        // shading running straight down the picture instead of turning with the wing.
        cairo_restore(cr);
        fillShaded(cr, a, 2.5);
        cairo_save(cr);
        cairo_translate(cr, c + s * 15, 60);
        cairo_rotate(cr, s * 0.5);
        pathEllipse(cr, 0, 0, 13, 17);
        cairo_restore(cr);
        fillShaded(cr, b, 2.5);
        pathCircle(cr, c + s * 20, 28, 6);
        fillFlat(cr, kWhite, 0.85);
        pathCircle(cr, c + s * 15, 62, 4);
        fillFlat(cr, lighter(b, 0.6));
    }
    pathEllipse(cr, c, 44, 5, 24);
    fillFlat(cr, kInk);
    cairo_move_to(cr, c - 2, 22);
    cairo_curve_to(cr, c - 6, 10, c - 12, 6, c - 14, 4);
    // A move starts a separate subpath, so one stroke draws both antennae without a line joining
    // them.
    cairo_move_to(cr, c + 2, 22);
    cairo_curve_to(cr, c + 6, 10, c + 12, 6, c + 14, 4);
    strokeRound(cr, kInk, 2.5);
}

// Three pieces of one white fish (tinted): 0 the head pointing up, 1 a scaled body piece,
// 2 the tail fin that the game lays over the last segment.
void fishPiece(cairo_t* cr, int picture, int piece) {
    const double c = 32;
    const Rgb fin = hex(0xdcdcdc);
    const Rgb line2 = hex(0xb0b0b0);
    if (piece == 0) {
        // Side fins low down, then a round-nosed head that widens into the body below.
        for (const double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, c + s * 20, 46);
            cairo_rotate(cr, s * 0.6);
            pathEllipse(cr, 0, 0, 7, 13);
            cairo_restore(cr);
            fillShaded(cr, fin, 2, line2);
        }
        // Picture 1 has a longer, slimmer snout: it starts at y 2 instead of 8, and its control
        // points are 14 from the centre instead of 22.
        const double nose = picture == 1 ? 2 : 8;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, c, nose);
        cairo_curve_to(cr, c + (picture == 1 ? 14 : 22), nose, c + 26, 30, c + 24, 50);
        // The control points at y 66 only pull the curve, which bottoms out at y 62 and so stays
        // inside the 64-unit picture.
        cairo_curve_to(cr, c + 20, 66, c - 20, 66, c - 24, 50);
        cairo_curve_to(cr, c - 26, 30, c - (picture == 1 ? 14 : 22), nose, c, nose);
        cairo_close_path(cr);
        fillShaded(cr, kWhite, 2, line2);
        for (const double s : {-1.0, 1.0}) {
            pathCircle(cr, c + s * 10, 24, 5.5);
            fillFlat(cr, kWhite);
            // fillFlat consumed the circle, so it is built again for the rim.
            pathCircle(cr, c + s * 10, 24, 5.5);
            strokeRound(cr, line2, 1.5);
            pathCircle(cr, c + s * 10, 25, 3);
            fillFlat(cr, hex(0x303038));
        }
        pathEllipse(cr, c, nose + 6, 4, 2.5);
        fillFlat(cr, hex(0x909090));
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, 26, 20, M_PI * 0.25, M_PI * 0.75);
        strokeRound(cr, line2, 2.5);
        if (picture == 2) {
            line(cr, c - 14, 52, c + 14, 52, line2, 4);
        }
    } else if (piece == 1) {
        // Straight-sided and as tall as its picture, so the pieces join into one body (round
        // pieces in a row read as a caterpillar); scales and a dorsal stripe run along it.
        pathRoundRect(cr, c - 24, 0, 48, 64, 10);
        fillShaded(cr, kWhite, 2, line2);
        // The round caps add 3 at each end, so the stripe covers y -1 to 65 and reaches both
        // picture edges. Neighbouring pieces then show one unbroken stripe.
        line(cr, c, 2, c, 62, hex(0xd2d2d2), 6);
        for (const double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, c + s * 25, 38);
            cairo_rotate(cr, s * 0.5);
            pathEllipse(cr, 0, 0, 5, 11);
            cairo_restore(cr);
            fillShaded(cr, fin, 1.5, line2);
        }
        if (picture == 2) {
            line(cr, c - 20, c, c + 20, c, line2, 4);
        } else {
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                // The three arcs bulge downward, with their lowest points at y 26, 40 and 54, and
                // read as rows of scales.
                cairo_arc(cr, c, 14 + i * 14, 12, 0.3, M_PI - 0.3);
                strokeRound(cr, line2, 2.5);
            }
        }
    } else {
        // A forked tail fin hanging from a narrow root; picture 1 has a rounder fork.
        const double spread = picture == 1 ? 30 : 27;
        cairo_new_sub_path(cr);
        // The outline goes down the left side to the tip, in to the notch at y 46, then up the
        // right side with mirrored offsets. Closing it draws the flat root at y 8. Edit both
        // halves together to keep the fin symmetric.
        cairo_move_to(cr, c - 9, 8);
        cairo_curve_to(cr, c - 8, 22, c - 10, 30, c - 14, 36);
        cairo_curve_to(cr, c - 20, 44, c - spread, 52, c - spread + 2, 62);
        cairo_curve_to(cr, c - 14, 58, c - 6, 52, c, 46);
        cairo_curve_to(cr, c + 6, 52, c + 14, 58, c + spread - 2, 62);
        cairo_curve_to(cr, c + spread, 52, c + 20, 44, c + 14, 36);
        cairo_curve_to(cr, c + 10, 30, c + 8, 22, c + 9, 8);
        cairo_close_path(cr);
        fillShaded(cr, kWhite, 2, line2);
        for (const double s2 : {-1.0, 0.0, 1.0}) {
            line(cr, c + s2 * 3, 20, c + s2 * (picture == 2 ? 12 : 16), 50, line2, 2);
        }
    }
}

// The tail comes first, so the body ellipse, which ends at y 66, hides the triangle's apex at y
// 58.
void fish2(cairo_t* cr, int v) {
    const Rgb body = skinColor(v + 2);
    const double c = 40;
    pathPolygon(cr, {{c, 58}, {c + 18, 78}, {c - 18, 78}});
    fillShaded(cr, darker(body, 0.1), 2.5);
    pathEllipse(cr, c, 36, 20, 30);
    fillShaded(cr, body, 3);
    for (int i = 0; i < 2; ++i) {
        // Even variants get white bands and odd ones a darker shade of the body, at y 42 and 52.
        line(cr, c - 16, 42 + i * 10, c + 16, 42 + i * 10, v % 2 == 0 ? kWhite : darker(body, 0.25),
             4);
    }
    for (const double s : {-1.0, 1.0}) {
        pathCircle(cr, c + s * 9, 20, 5.5);
        fillFlat(cr, kWhite);
        pathCircle(cr, c + s * 9, 21, 3);
        fillFlat(cr, kInk);
    }
    shine(cr, c - 7, 26, 6, 9, 0.5);
}

// A finger (or thumb) as a rounded bar from its base up, turned about the base.
void digit(cairo_t* cr, double x, double base, double length, double width, double angle,
           Rgb skin) {
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_rotate(cr, angle);
    // The bar extends half a width past the base, which centres its lower round end on the pivot.
    // With length 28 and width 10 it spans -28 to 5, and turning it leaves that end in place.
    pathRoundRect(cr, -width / 2, -length, width, length + width / 2, width / 2);
    cairo_restore(cr);
    fillShaded(cr, skin, 2.5);
}

// Fingers and any raised thumb are drawn first, then the palm over their bases, then the folded
// thumb and creases. v must be 0 to 4 for the skin table.
void hand(cairo_t* cr, int v) {
    // Palm at the bottom, fingers reaching up: open, peace, pointing, fist, thumbs-up.
    static constexpr std::array<Rgb, 5> skin = {hex(0xffd2a6), hex(0xe0ac69), hex(0xc68642),
                                                hex(0x8d5524), hex(0xffe0c8)};
    const Rgb s = skin[static_cast<size_t>(v)];
    const double fingerX[] = {19, 29, 39, 48};
    const double open[] = {28, 31, 28, 22};
    for (int i = 0; i < 4; ++i) {
        // Gesture 0 raises all four fingers, 1 the first two and 2 the first; 3 and 4 raise none.
        const bool raised = v == 0 || (v == 1 && i < 2) || (v == 2 && i == 0);
        if (raised) {
            // Peace spreads its two fingers by 0.22 radians each way. Otherwise the tilt fans out
            // from the middle, from -0.12 for the first finger to 0.12 for the last.
            const double tilt = v == 1 ? (i == 0 ? -0.22 : 0.22) : (i - 1.5) * 0.08;
            digit(cr, fingerX[i], 38, open[i], 10, tilt, s);
        } else {
            // A folded finger spans y 26 to 42 and the palm starts at 32, so just the top 6 units
            // show as a knuckle.
            pathRoundRect(cr, fingerX[i] - 5, 26, 10, 16, 5);
            fillShaded(cr, s, 2.5);
        }
    }
    if (v == 0) digit(cr, 15, 52, 17, 11, -0.7, s);
    if (v == 4) digit(cr, 14, 38, 24, 13, -0.3, s);
    pathRoundRect(cr, 10, 32, 44, 30, 12);
    fillShaded(cr, s, 2.5);
    if (v >= 1 && v <= 3) {  // thumb folded across the palm
        pathRoundRect(cr, 12, 40, 26, 10, 5);
        fillShaded(cr, s, 2);
    }
    if (v >= 3) {
        // Creases at x 24, 34 and 44 fall about midway between neighbouring fingers.
        for (int i = 0; i < 3; ++i) line(cr, 24 + i * 10, 34, 24 + i * 10, 40, darker(s, 0.3), 2);
    }
}

void foot(cairo_t* cr, int v) {
    // White prints (tinted): 0-4 paws, 5-8 shoe and bare footprints.
    const Rgb w = kWhite;
    const Rgb edge = hex(0xc0c0c0);
    const double c = 40;
    if (v < 5) {
        // The pad grows with the variant, from radius 18 to 22, and its height follows at 0.82 of
        // that.
        const double pad = 18 + v;
        pathEllipse(cr, c, 50, pad, pad * 0.82);
        fillShaded(cr, w, 2, edge);
        const int toes = v == 3 ? 5 : 4;
        for (int i = 0; i < toes; ++i) {
            // Spreads the toes evenly over the top of the pad from 1.15 to 1.85 pi. Four toes are
            // 42 degrees apart; dividing by toes - 1 puts the last one exactly on the end angle.
            const double a = M_PI * (1.15 + 0.7 * i / (toes - 1));
            const double r = v == 4 ? 7 : 8.5;
            pathEllipse(cr, c + 30 * std::cos(a), 48 + 30 * std::sin(a), r, r * 1.2);
            fillShaded(cr, w, 2, edge);
        }
        if (v == 2) {
            for (int i = 0; i < 4; ++i) {
                // Repeats the toe angles for a four-toed paw, so each claw points out beyond its
                // toe. The 3 must match toes - 1.
                const double a = M_PI * (1.15 + 0.7 * i / 3);
                line(cr, c + 38 * std::cos(a), 48 + 38 * std::sin(a), c + 44 * std::cos(a),
                     48 + 44 * std::sin(a), edge, 3);
            }
        }
    } else {
        const double tilt = (v % 2 == 0) ? -0.15 : 0.15;
        cairo_save(cr);
        cairo_translate(cr, c, 42);
        cairo_rotate(cr, tilt);
        pathEllipse(cr, 0, -4, 15, 22);
        pathEllipse(cr, 0, 24, 11, 12);
        fillShaded(cr, w, 2, edge);
        if (v >= 7) {
            for (int i = 0; i < 5; ++i) {
                // The second toe sits highest at y -31, and the others drop 2.5 for each step away
                // from it. Radii shrink from 3.8 to 2.6 across the foot.
                pathCircle(cr, -12 + i * 6, -31 + std::abs(i - 1) * 2.5, 3.8 - i * 0.3);
                fillShaded(cr, w, 1.5, edge);
            }
        } else {
            line(cr, -10, 6, 10, 6, edge, 3);
        }
        // Restored only after the toes or the sole line, so those details tilt with the print.
        cairo_restore(cr);
    }
}

}  // namespace

// The counts for cat, animal, face and hand equal the sizes of the tables those functions index
// without a check. Raise a count only together with its table.
void addCreatureSkins(FrameList& out) {
    addFamily(out, "imoticon", 8, 64, 64, imoticon);
    addBody(out, "imoticon", 12, 40, [](cairo_t* cr) { connector(cr, 12, 40, kEmoji, 4); });
    addFamily(out, "cat", 10, 64, 64, cat);
    addFamily(out, "animal", 10, 76, 76, animal);
    addFamily(out, "face", 7, 68, 68, face);
    addFamily(out, "butterfly", 10, 84, 84, butterfly);
    addPieces(out, "fish", 3, 3, 64, 64, fishPiece);
    addFamily(out, "fish2", 9, 80, 80, fish2);
    addBody(out, "fish2", 40, 40, [](cairo_t* cr) {
        pathCircle(cr, 20, 20, 16);
        // A faint fill that keeps the path lets the same circle take the bright rim, and the shine
        // goes on top to make a bubble.
        fillKeep(cr, hex(0xbfefff), 0.35);
        strokeRound(cr, hex(0xdff8ff), 3);
        shine(cr, 14, 13, 5, 4, 0.9);
    });
    addFamily(out, "hand", 5, 64, 64, hand);
    // Uses the same colour as the first entry in the hand's skin table.
    addBody(out, "hand", 20, 40, [](cairo_t* cr) { connector(cr, 20, 40, hex(0xffd2a6), 12); });
    addFamily(out, "foot", 9, 80, 80, foot);
}

}  // namespace assetgen::art
