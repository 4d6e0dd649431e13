#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::MixLimiter;

constexpr int kFullScale = 32767;
const int kCeiling = static_cast<int>(MixLimiter::kCeiling * kFullScale) + 1;

int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Stereo frames of a sine at `amplitude` of full scale, as the mixer hands them over (already
// at the headroom gain).
std::vector<int16_t> mixedSine(double amplitude, int frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * MixLimiter::kHeadroom * kFullScale *
                         std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0);
        s[2 * static_cast<size_t>(i)] = s[2 * static_cast<size_t>(i) + 1] =
            static_cast<int16_t>(std::lround(v));
    }
    return s;
}

TEST(MixLimiterTest, QuietMixesPassAtTheirLevelAndLoudOnesStayUnderTheCeiling) {
    struct Case {
        double amplitude;  // of the sum of the voices, 1 = full scale
        int wantPeakAtLeast;
        int wantPeakAtMost;
    };
    const Case cases[] = {
        {0.5, static_cast<int>(0.49 * kFullScale), static_cast<int>(0.51 * kFullScale)},
        {0.85, static_cast<int>(0.84 * kFullScale), static_cast<int>(0.86 * kFullScale)},
        {2.0, static_cast<int>(0.8 * kFullScale), kCeiling},
        {3.9, static_cast<int>(0.8 * kFullScale), kCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        MixLimiter limiter;
        std::vector<int16_t> s = mixedSine(c.amplitude, 4410);
        limiter.process(s.data(), s.size());
        const int peak = peakOf(s);
        EXPECT_GE(peak, c.wantPeakAtLeast);
        EXPECT_LE(peak, c.wantPeakAtMost);
    }
}

TEST(MixLimiterTest, GainComesBackSmoothlyAfterALoudBurst) {
    MixLimiter limiter;
    std::vector<int16_t> loud = mixedSine(3.0, 2205);
    limiter.process(loud.data(), loud.size());
    const float held = limiter.gain();
    EXPECT_LT(held, 0.35f);

    std::vector<int16_t> quiet = mixedSine(0.2, 441);  // 10 ms later: still mostly held
    limiter.process(quiet.data(), quiet.size());
    EXPECT_LT(limiter.gain(), 0.5f);
    EXPECT_GT(limiter.gain(), held);

    std::vector<int16_t> rest = mixedSine(0.2, 44100);  // a second later: back to unity
    limiter.process(rest.data(), rest.size());
    EXPECT_GT(limiter.gain(), 0.99f);
}

// The worst moment of a run: five blocks break and a bomb goes off at once over a tune, all at
// full volume, mixed by the real engine into SDL's disk device.
TEST(MixLimiterTest, FiveBlockBreaksAndABombOverMusicNeverReachFullScale) {
    testsupport::TempFolder dir;
    const std::string capture = dir.file("mix.raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({std::string(ZANDORIKS_RESOURCES_DIR) + "/"});

    engine::AudioEngine::end();
    auto* audio = engine::AudioEngine::getInstance();
    ASSERT_FALSE(audio->isSilent());
    audio->preloadEffect("sound/fx_break_block.wav");
    audio->preloadEffect("sound/fx_bomb.wav");
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic("sound/game_music1.mp3", true);
    // The disk device mixes in real time, but a busy machine can start or run it late: wait
    // for what it has written, not for the clock.
    const auto secondsMixed = [&capture] {
        std::error_code error;
        const auto size = std::filesystem::file_size(capture, error);
        return error ? 0.0 : static_cast<double>(size) / (44100.0 * 2 * 2);
    };
    const auto waitForMix = [&secondsMixed](double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (secondsMixed() < seconds && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    waitForMix(0.3);
    const double effectsAt = secondsMixed();
    for (int i = 0; i < 5; ++i) EXPECT_NE(audio->playEffect("sound/fx_break_block.wav"), 0u);
    EXPECT_NE(audio->playEffect("sound/fx_bomb.wav"), 0u);
    waitForMix(effectsAt + 1.4);
    engine::AudioEngine::end();
    files->setSearchPaths(saved);
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");

    const std::string bytes = dir.read("mix.raw");
    std::vector<int16_t> mix(bytes.size() / 2);
    std::copy_n(bytes.data(), mix.size() * 2, reinterpret_cast<char*>(mix.data()));
    ASSERT_GT(mix.size(), 44100u * 2) << "less than a second was mixed";

    long long atFullScale = 0;
    for (int16_t v : mix) atFullScale += (v >= kFullScale || v <= -kFullScale) ? 1 : 0;
    EXPECT_EQ(atFullScale, 0);
    const int peak = peakOf(mix);
    EXPECT_LE(peak, kCeiling);
    // Loud enough that the plain sum would have clipped: the limiter, not silence, held it.
    EXPECT_GT(peak, static_cast<int>(0.7 * kFullScale));
    std::printf("worst-case mix: peak %.3f of full scale over %zu samples\n",
                static_cast<double>(peak) / kFullScale, mix.size());
}

}  // namespace
