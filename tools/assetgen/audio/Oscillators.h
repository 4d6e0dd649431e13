#pragma once

#include <cmath>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// Band-limited step correction: softens the edges of square waves so high notes do not alias.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// phase in [0, 1), dt = frequency / sample rate, duty in (0, 1).
inline double pulseWave(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    double shifted = phase - duty;
    if (shifted < 0.0) shifted += 1.0;
    v -= polyBlep(shifted, dt);
    return v - (2.0 * duty - 1.0);  // remove the DC of uneven duties
}

inline double triangleWave(double phase) {
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

inline double sineWave(double phase) {
    return std::sin(2.0 * kPi * phase);
}

// Chiptune-style stepped triangle (16 levels), the grainy bass of old sound chips.
inline double steppedTriangleWave(double phase) {
    const double t = triangleWave(phase);
    return std::round(t * 7.5) / 7.5;
}

inline double wrapPhase(double phase) {
    return phase - std::floor(phase);
}

}  // namespace assetgen::audio
