#pragma once

namespace assetgen::audio {

enum class Instrument { Lead, Harmony, Arp, Bass, Kick, Snare, HiHat, OpenHat };

// One note of a tune, in beats from the start of the loop (before swing is applied).
struct NoteEvent {
    Instrument instrument = Instrument::Lead;
    double beat = 0.0;
    double length = 1.0;  // beats the note is held
    int midi = 60;        // ignored by the drums
    float velocity = 1.0f;
};

}  // namespace assetgen::audio
