/*
 * Scales mixed 16-bit audio back up by the headroom factor and turns it down wherever a peak would
 * pass the ceiling. The gain carries over from one process() call to the next, so buffers of one
 * stream must arrive in order.
 */
#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr float kReleaseSeconds = 0.12f;

}  // namespace

// Each frame closes the fraction _release of the gap to the wanted gain, about 0.00019 at 44100
// Hz, so some 37% of the gap is left after 0.12 s. The lower bounds of 1 prevent a division by
// zero here and an endless loop in process().
MixLimiter::MixLimiter(int frequency, int channels)
    : _channels(std::max(1, channels)),
      _release(1.0f -
               std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, frequency))))) {}

void MixLimiter::process(int16_t* samples, size_t count) {
    constexpr float kMakeup = 1.0f / kHeadroom;
    constexpr float kLimit = kCeiling * 32767.0f;
    const auto channels = static_cast<size_t>(_channels);
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        float peak = 0.0f;
        for (size_t c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(static_cast<float>(samples[frame + c])));
        }
        peak *= kMakeup;
        // A peak of 16384 becomes 65536 after make-up, so the wanted gain is about 0.445 and the
        // sample leaves at about 29163. One gain serves all channels of a frame, which keeps the
        // stereo balance.
        const float wanted = peak > kLimit ? kLimit / peak : 1.0f;
        // Down at once (so the ceiling holds on this very frame), back up slowly.
        _gain = wanted < _gain ? wanted : _gain + (wanted - _gain) * _release;
        const float scale = kMakeup * std::min(_gain, wanted);
        for (size_t c = 0; c < channels; ++c) {
            const float v = static_cast<float>(samples[frame + c]) * scale;
            samples[frame + c] = static_cast<int16_t>(std::lround(std::clamp(v, -kLimit, kLimit)));
        }
    }
}

}  // namespace engine
