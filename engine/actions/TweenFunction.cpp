/*
 * Computes easing curves as pure functions of progress, with no shared state. The in-out forms
 * double t and treat each half as its own curve, the two meeting at 0.5. Several curves return
 * their end points directly, because the formula would miss them slightly.
 */
#include "engine/actions/TweenFunction.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing past their ends; backIn dips to about -0.1 near t 0.42.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    // Inverse of rateIn for the same rate, which must not be 0: rate 2 at t 0.25 gives 0.5.
    return std::pow(t, 1.f / rate);
}

float rateInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    // Mirrors the first half: with rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) {
    // The float cosine of a quarter turn isn't exactly 0, so the end is returned directly.
    return t == 1.f ? 1.f : 1.f - std::cos(t * kPi * 0.5f);
}

float sineOut(float t) {
    return std::sin(t * kPi * 0.5f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float exponentialIn(float t) {
    // The power alone would give 1/1024 at t 0.
    return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t) {
    return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float backIn(float t) {
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

float backOut(float t) {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float elasticIn(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    // A quarter-period shift puts the sine at its peak where the swing is largest, so the curve
    // joins its end at full height. The period is a divisor and must not be 0.
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    const float s = period / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

float bounceOut(float t) {
    // Equals 2.75 squared, so the first arc reaches 1 at t = 1 / 2.75. Each later arc is centred
    // on its own low point (0.75, 0.9375, 0.984375) and meets its neighbours at 1.
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    if (t >= 1.f) return 1.f;
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) {
    // Flips bounceOut in both time and value, so the small bounces come first.
    return 1.f - bounceOut(1.f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return bounceIn(t * 2.f) * 0.5f;
    return bounceOut(t * 2.f - 1.f) * 0.5f + 0.5f;
}

float quadIn(float t) {
    return t * t;
}

float quadOut(float t) {
    return -t * (t - 2.f);
}

float quadInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t;
    t -= 1.f;
    // t is 0..1 within the second half here: an original 0.75 becomes 0.5 and gives 0.875.
    return -0.5f * (t * (t - 2.f) - 1.f);
}

float cubicIn(float t) {
    return t * t * t;
}

float cubicOut(float t) {
    t -= 1.f;
    return t * t * t + 1.f;
}

float cubicInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

}  // namespace engine::tween
