#pragma once

// The game's tunes: one at a time, never the same twice in a row. Drawn from the device's own
// random source, never from the rules' stream, so a seeded replay plays the same run with or
// without music.
class gameMusic {
public:
    // Stops the tune playing and starts another one, looping.
    void playNext();
    // The tune playNext picked last (-1 before the first).
    [[nodiscard]] int lastPick() const { return lastPick_; }

private:
    int lastPick_ = -1;
};
