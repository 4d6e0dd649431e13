/*
 * Holds the constant table of picture families and looks them up by index. The rows live as long
 * as the program, so the references handed out may be kept.
 */
#include "game/progress/SKIN_TEXTURE.h"

namespace {

// A row's position is its identity: skins refer to it by number, so inserting or moving a row
// would change the pictures of every skin that points past it. One row too many does not compile,
// but a missing one would leave null names and zero scales at the end. Rows 21, 22 and 34 take two
// numbers in their format, the other numbered ones take one, and the arguments have to match.
constexpr SKIN_TEXTURE kFamilies[SKIN_TEXTURE::COUNT] = {
    {"circle_64", "", 0.52f, 0.52f},                // 0
    {"shape1", "", 0.7f, 0.54f},                    // 1
    {"shape2", "", 0.6f, 0.52f},                    // 2
    {"shape3", "", 0.6f, 0.6f},                     // 3
    {"shape4", "", 0.52f, 0.52f},                   // 4
    {"shape5", "", 0.52f, 0.52f},                   // 5
    {"car_0", "car_%d", 0.5f, 0.5f},                // 6
    {"imoticon_0", "imoticon_%d", 0.56f, 0.56f},    // 7
    {"bill_ball_0", "bill_ball_%d", 0.53f, 0.53f},  // 8
    {"cat_0", "cat_%d", 0.52f, 0.52f},              // 9
    {"ball_0", "ball_%d", 0.56f, 0.56f},            // 10
    {"flag_0", "flag_%d", 0.52f, 0.52f},            // 11
    {"foot_0", "foot_%d", 0.5f, 0.5f},              // 12
    {"planet_0", "planet_%d", 0.52f, 0.52f},        // 13
    {"wheel_0", "wheel_%d", 0.48f, 0.48f},          // 14
    {"fruit_0", "fruit_%d", 0.5f, 0.5f},            // 15
    {"balloon_0", "balloon_%d", 0.51f, 0.51f},      // 16
    {"rocket_0", "rocket_%d", 0.54f, 0.54f},        // 17
    {"ufo_0", "ufo_%d", 0.54f, 0.54f},              // 18
    {"airplane_0", "airplane_%d", 0.5f, 0.5f},      // 19
    {"butterfly_0", "butterfly_%d", 0.45f, 0.45f},  // 20
    {"fish_0_0", "fish_%d_%d", 0.45f, 0.45f},       // 21
    {"pen_0_0", "pen_%d_%d", 0.46f, 0.46f},         // 22
    {"fish2_0", "fish2_%d", 0.58f, 0.58f},          // 23
    {"skirt_0", "skirt_%d", 0.5f, 0.5f},            // 24
    {"animal_0", "animal_%d", 0.44f, 0.44f},        // 25
    {"food_0", "food_%d", 0.42f, 0.42f},            // 26
    {"shirt_0", "shirt_%d", 0.52f, 0.52f},          // 27
    {"cap_0", "cap_%d", 0.38f, 0.38f},              // 28
    {"flower_0", "flower_%d", 0.5f, 0.5f},          // 29
    {"umbrella_0", "umbrella_%d", 0.4f, 0.4f},      // 30
    {"hand_0", "hand_%d", 0.5f, 0.5f},              // 31
    {"face_0", "face_%d", 0.5f, 0.5f},              // 32
    {"jewel_0", "jewel_%d", 0.44f, 0.44f},          // 33
    {"paint_0_0", "paint_%d_%d", 0.5f, 0.5f},       // 34
    {"water_0", "water_%d", 0.32f, 0.32f},          // 35
    {"vessel_0", "vessel_%d", 0.5f, 0.5f},          // 36
    {"hotdog_0", "hotdog_%d", 0.6f, 0.6f},          // 37
};

// Shares its frame with row 0 but not its scale: 1.0 against 0.52, so a segment with a bad index
// is drawn nearly twice as large.
constexpr SKIN_TEXTURE kFallback{"circle_64", "", 1.0f, 1.0f};

}  // namespace

const SKIN_TEXTURE& SKIN_TEXTURE::get(int index) {
    // The check covers negative indexes as well, so no index reads outside the table.
    if (index < 0 || index >= COUNT) return kFallback;
    return kFamilies[index];
}
