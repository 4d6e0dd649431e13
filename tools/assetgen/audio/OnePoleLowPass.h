#pragma once

#include <cmath>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// The gentlest low-pass: takes the fizz off noise and square waves.
class OnePoleLowPass {
public:
    void setCutoff(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate); }
    double process(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

}  // namespace assetgen::audio
