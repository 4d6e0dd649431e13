#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The last stage of the output mix. Voices are mixed with headroom (each at `kHeadroom` of its
// gain) so their sum does not clip; this restores the level and holds the peaks under
// `kCeiling` with an instant-attack, smooth-release gain, so many sounds at once get quieter
// together instead of clipping.
class MixLimiter {
public:
    static constexpr float kHeadroom = 0.25f;
    static constexpr float kCeiling = 0.89f;  // -1 dBFS

    explicit MixLimiter(int frequency = 44100, int channels = 2);

    // Interleaved signed 16-bit frames, in place.
    void process(int16_t* samples, size_t count);

    [[nodiscard]] float gain() const { return _gain; }

private:
    int _channels;
    float _release;  // per frame, towards unity gain
    float _gain = 1.0f;
};

}  // namespace engine
