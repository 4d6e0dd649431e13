/*
 * Maps block numbers to a colour ramp and lightens colours towards white.
 */
#include "_common/ui/BlockColor.h"

#include <algorithm>

engine::Color3B BlockColor::forNumber(int number) {
    if (number <= 0) return {255, 0, 0};
    const int m = std::min(number, 50);
    // The scale spans three 256-step ramps over the 50 numbers.
    const int a = static_cast<int>(static_cast<double>(m - 1) * 256.0 * 3.0 / 50.0);
    // Number 1 gives a = 0, cyan; 18 gives 261, so (5, 255, 0); 50 gives 752, so (255, 15, 0).
    if (a <= 255) return {0, 255, static_cast<uint8_t>(255 - a)};
    if (a <= 511) return {static_cast<uint8_t>(a - 256), 255, 0};
    return {255, static_cast<uint8_t>(767 - a), 0};
}

engine::Color3B BlockColor::withRate(const engine::Color3B& color, float rate) {
    // Clamping keeps the result within a byte: channel 55 at rate 0.5 gives 255 - 200 * 0.5 = 155.
    const float r = std::clamp(rate, 0.f, 1.f);
    auto channel = [r](uint8_t c) {
        return static_cast<uint8_t>(255.f - (255.f - static_cast<float>(c)) * r);
    };
    return {channel(color.r), channel(color.g), channel(color.b)};
}
