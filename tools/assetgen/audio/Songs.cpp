/*
 * Holds the tunes as plain data: each entry gives a key, tempo, swing, lead sound, chord
 * progressions and the order of sections. The scales are shared between entries, and a section
 * points to its progression by index within the same entry.
 */
#include "tools/assetgen/audio/Songs.h"

namespace assetgen::audio {
namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
// Differs from major only in the seventh degree, which is a semitone lower.
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
// The third and the seventh are each a semitone below major.
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

using K = SectionPlan::Kind;

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid while tunes render on other threads.
const std::vector<SongStyle>& songs() {
    // Values are matched to fields by position, so reordering the struct's fields would change
    // their meaning. A section such as {K::Verse, 8, 2, 2, 1} means 8 bars, progression 2, motif
    // 2, variation 1.
    static const std::vector<SongStyle> all = {
        // Bright and bouncy, C major.
        {"sound/game_music1.mp3",
         1201,
         124.0,
         60,
         kMajor,
         0.06,
         0.25,
         {{0, 4, 5, 3}, {3, 4, 2, 5}, {5, 3, 0, 4}},
         {{K::Intro, 4, 0, 0, 0},
          {K::Verse, 8, 0, 0, 0},
          {K::Verse, 8, 0, 0, 1},
          {K::Chorus, 8, 1, 1, 0},
          {K::Breakdown, 4, 2, 0, 0},
          {K::Chorus, 8, 1, 1, 1},
          {K::Verse, 8, 0, 0, 1}}},
        // Driving and straight, D mixolydian.
        {"sound/game_music2.mp3",
         2302,
         136.0,
         62,
         kMixolydian,
         0.0,
         0.5,
         {{0, 3, 6, 3}, {5, 3, 0, 4}, {1, 4, 0, 0}},
         {{K::Intro, 4, 0, 0, 0},
          {K::Verse, 8, 0, 0, 0},
          {K::Chorus, 8, 1, 1, 0},
          {K::Verse, 8, 2, 2, 1},
          {K::Chorus, 8, 1, 1, 1},
          {K::Breakdown, 4, 2, 0, 0},
          {K::Verse, 8, 0, 0, 1}}},
        // Adventurous but sunny, A dorian with a gentle swing.
        {"sound/game_music3.mp3",
         3403,
         112.0,
         57,
         kDorian,
         0.09,
         0.25,
         {{0, 6, 5, 6}, {0, 3, 6, 2}, {5, 6, 0, 0}},
         {{K::Intro, 4, 0, 0, 0},
          {K::Verse, 8, 0, 0, 0},
          {K::Chorus, 8, 1, 1, 0},
          {K::Breakdown, 4, 2, 0, 0},
          {K::Verse, 8, 0, 0, 1},
          {K::Chorus, 8, 1, 1, 1}}},
        // Relaxed shuffle, F major.
        {"sound/game_music4.mp3",
         4504,
         100.0,
         65,
         kMajor,
         0.16,
         0.5,
         {{0, 5, 1, 4}, {3, 4, 0, 5}, {1, 4, 0, 0}},
         {{K::Intro, 4, 0, 0, 0},
          {K::Verse, 8, 0, 0, 0},
          {K::Chorus, 8, 1, 1, 0},
          {K::Verse, 8, 2, 0, 1},
          {K::Chorus, 8, 1, 1, 1}}},
    };
    return all;
}

}  // namespace assetgen::audio
