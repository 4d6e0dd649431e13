#pragma once

#include <vector>

namespace assetgen::audio {

// Every sound and tune is rendered mono at CD rate, as floats in [-1, 1] until written.
inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

inline int secondsToSamples(double seconds) {
    return static_cast<int>(seconds * kSampleRate + 0.5);
}

}  // namespace assetgen::audio
