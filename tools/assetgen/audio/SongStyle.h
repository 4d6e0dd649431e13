#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

// What a section of a tune does: its length, which chord progression it plays (an index into
// SongStyle::progressions) and how busy it is.
struct SectionPlan {
    enum class Kind { Intro, Verse, Chorus, Breakdown };
    Kind kind = Kind::Verse;
    int bars = 8;
    int progression = 0;
    int motif = 0;      // sections with the same motif reprise the same melody
    int variation = 0;  // 0 plain, 1 with a harmony line and busier drums
};

// Everything that makes one tune different from the others.
struct SongStyle {
    std::string file;
    uint32_t seed = 1;
    double bpm = 120.0;
    int tonic = 60;              // MIDI note of the key's tonic; the melody sits an octave up
    std::array<int, 7> scale{};  // semitones of the mode's degrees
    double swing = 0.0;          // how far (in beats) off-beat eighths are pushed late
    double leadDuty = 0.25;      // pulse width of the melody voice
    std::vector<std::array<int, 4>> progressions;  // chord roots as scale degrees, one per bar
    std::vector<SectionPlan> form;

    int totalBars() const {
        int bars = 0;
        for (const auto& s : form) bars += s.bars;
        return bars;
    }
    double totalBeats() const { return totalBars() * 4.0; }
    double loopSeconds() const { return totalBeats() * 60.0 / bpm; }
};

}  // namespace assetgen::audio
