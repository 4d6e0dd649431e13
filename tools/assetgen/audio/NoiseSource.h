#pragma once

#include <cstdint>

namespace assetgen::audio {

// Seeded white noise (xorshift32): the same seed gives the same bytes on every machine.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float next() { return static_cast<float>(nextBits() >> 8) / 8388608.0f - 1.0f; }
    // Uniform in [0, n); n must be positive.
    int below(int n) { return static_cast<int>(nextBits() % static_cast<uint32_t>(n)); }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(nextBits() >> 8) / 16777216.0; }

private:
    uint32_t state_;
};

}  // namespace assetgen::audio
