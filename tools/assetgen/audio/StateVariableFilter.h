#pragma once

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// Resonant filter with low, band and high outputs at once; the cutoff may move every sample,
// which the whooshes and crunches need.
class StateVariableFilter {
public:
    struct Out {
        double low, band, high;
    };

    // q: 0.5 (soft) .. 10 (ringing).
    Out process(double x, double cutoffHz, double q) {
        const double g =
            std::tan(kPi * std::clamp(cutoffHz, 20.0, kSampleRate * 0.45) / kSampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + g * a1 * v3;
        const double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace assetgen::audio
