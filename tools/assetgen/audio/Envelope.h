#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

// Attack-decay-sustain-release in seconds; sustain is a level. Attacks are never zero so no
// sound starts with a click.
struct Envelope {
    double attack = 0.004;
    double decay = 0.1;
    double sustain = 0.6;
    double release = 0.05;

    // Level at time t of a note held for `held` seconds.
    double at(double t, double held) const {
        if (t < 0.0) return 0.0;
        const double a = std::max(attack, 0.0005);
        auto heldLevel = [&](double u) {
            if (u < a) return u / a;
            const double d = u - a;
            if (d < decay) return 1.0 - (1.0 - sustain) * (d / decay);
            return sustain;
        };
        if (t < held) return heldLevel(t);
        const double r = t - held;
        if (r >= release) return 0.0;
        return heldLevel(held) * (1.0 - r / release);
    }
    double length(double held) const { return held + release; }
};

// exp(-t / tau) with a short linear fade-in so a struck sound starts softly.
inline double strike(double t, double tau, double attack = 0.002) {
    if (t < 0.0) return 0.0;
    const double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-t / tau);
}

}  // namespace assetgen::audio
