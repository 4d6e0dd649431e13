/*
 * Works in place on a whole buffer, and both the mean and the peak are taken over all of it before
 * any sample changes. Offset removal comes before fading, since subtracting a mean afterwards
 * would lift the faded ends off zero, and peak scaling comes last.
 */
#include "tools/assetgen/audio/Mastering.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

void removeDc(Samples& samples) {
    if (samples.empty()) return;
    double sum = 0.0;
    for (float s : samples) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples) s -= mean;
}

void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = samples.size();
    const size_t in = std::min(n, static_cast<size_t>(secondsToSamples(fadeInSeconds)));
    const size_t out = std::min(n, static_cast<size_t>(secondsToSamples(fadeOutSeconds)));
    // Raised-cosine ramps: smooth at both ends of the ramp, so no corner is audible.
    for (size_t i = 0; i < in; ++i) {
        // x starts at 0 and stays below 1, so the first sample becomes exactly zero. In a buffer
        // shorter than both fades together, the ramps overlap and their gains multiply.
        const double x = static_cast<double>(i) / static_cast<double>(in);
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
    for (size_t i = 0; i < out; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out);
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

float peakOf(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalisePeak(Samples& samples, float peak) {
    const float current = peakOf(samples);
    // Near-silence is left alone, as dividing by a tiny peak would give a huge or infinite gain.
    if (current <= 1e-9f) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

}  // namespace assetgen::audio
