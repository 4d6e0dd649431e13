#pragma once

// The run's effect flags: set by the item timers and the continue, read by the field, the
// snakes and the lines. Not saved.
struct runFlags {
    bool boosterOn = false;
    bool magnetOn = false;
    bool doubleOn = false;
    bool continueUsed = false;

    void clear() { *this = runFlags{}; }
};
