// The tunes as the game hears them: decoded and looped by the audio engine's own music player
// (not by a test decoder), captured from SDL's disk device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "tools/assetgen/audio/Composer.h"
#include "tools/assetgen/audio/SongRenderer.h"
#include "tools/assetgen/audio/SongStyle.h"
#include "tools/assetgen/audio/Songs.h"

namespace {

constexpr size_t kRate = 44100;

// Pearson correlation of `a` from `ai` with `b` from `bi` over `count` samples.
double correlation(const std::vector<float>& a, size_t ai, const std::vector<float>& b, size_t bi,
                   size_t count) {
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = a[ai + i], y = b[bi + i];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// The left channel of what the engine mixed while it played `file` looping, until at least
// `frames` frames were written.
std::vector<float> captureLoopingMusic(const std::string& file, size_t frames) {
    const std::filesystem::path capture =
        std::filesystem::temp_directory_path() / ("zk-music-" + std::to_string(::getpid()));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // mix as fast as possible
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> saved = files->getSearchPaths();
    files->setSearchPaths({std::string(ZANDORIKS_RESOURCES_DIR) + "/"});
    engine::AudioEngine::end();
    auto* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic(file, true);
    // The disk device mixes silence until the tune is up, and on a busy machine that lead can
    // last seconds: count the wanted frames from the first sound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::error_code ec;
    std::ifstream growing;
    size_t scanned = 0;
    size_t lead = SIZE_MAX;
    while (std::chrono::steady_clock::now() < deadline) {
        const size_t bytes = std::filesystem::file_size(capture, ec);
        if (!ec && lead == SIZE_MAX) {
            if (!growing.is_open()) growing.open(capture, std::ios::binary);
            growing.clear();
            growing.seekg(static_cast<std::streamoff>(scanned * 4));
            int16_t frame[2];
            while (scanned < bytes / 4 && growing.read(reinterpret_cast<char*>(frame), 4)) {
                if (std::abs(frame[0] / 32767.f) >= 1e-4f) {
                    lead = scanned;
                    break;
                }
                ++scanned;
            }
        }
        if (!ec && lead != SIZE_MAX && bytes >= (lead + frames) * 4) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    growing.close();
    engine::AudioEngine::end();
    files->setSearchPaths(saved);
    for (const char* name : {"SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE", "SDL_AUDIODRIVER"})
        ::unsetenv(name);

    std::ifstream in(capture, std::ios::binary);
    std::vector<float> left;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        left.push_back(frame[0] / 32767.f);
    std::filesystem::remove(capture, ec);
    return left;
}

TEST(GameMusicLoop, TheEnginesDecoderStartsOnTheFirstSampleAndLoopsWithoutAGap) {
    for (const auto& style : assetgen::audio::songs()) {
        SCOPED_TRACE(style.file);
        const std::vector<float> loop =
            assetgen::audio::renderSong(style, assetgen::audio::composeSong(style));
        const size_t length = loop.size();
        const std::vector<float> heard = captureLoopingMusic(style.file, length + 4 * kRate);

        // Where the tune starts: everything before it is silence, and what follows is the loop's
        // first sample (no encoder delay in front of it).
        size_t start = 0;
        while (start < heard.size() && std::fabs(heard[start]) < 1e-4f) ++start;
        ASSERT_LT(start, heard.size()) << "no music at all";
        ASSERT_GT(heard.size(), start + length + 3 * kRate) << "the engine mixed too little";
        size_t best = start;
        double bestCorrelation = -1.0;
        const size_t window = kRate / 2;
        for (size_t o = start > 2048 ? start - 2048 : 0; o <= start + 2048; ++o) {
            const double c = correlation(heard, o, loop, 0, window);
            if (c > bestCorrelation) {
                bestCorrelation = c;
                best = o;
            }
        }
        EXPECT_GT(bestCorrelation, 0.97);
        EXPECT_LE(best, start) << "the tune began " << best - start << " samples late";
        EXPECT_LE(start - best, 16u) << "the first " << start - best << " samples are missing";

        // The second pass lines up with the first to the sample: the decoder dropped the padding at
        // the end and the delay at the restart, so the seam has neither a gap nor a jump.
        long shift = 0;
        double seamCorrelation = -1.0;
        for (long d = -2048; d <= 2048; ++d) {
            const double c = correlation(
                heard, best + length + static_cast<size_t>(d + 4096) - 4096, loop, 0, window);
            if (c > seamCorrelation) {
                seamCorrelation = c;
                shift = d;
            }
        }
        EXPECT_EQ(shift, 0) << "the second pass is " << shift << " samples off";
        EXPECT_GT(seamCorrelation, 0.97);
        // Across the seam itself, the half second either side is the loop's end then its start.
        std::vector<float> wrap(loop.end() - static_cast<long>(window), loop.end());
        wrap.insert(wrap.end(), loop.begin(), loop.begin() + static_cast<long>(window));
        const double across = correlation(heard, best + length - window, wrap, 0, 2 * window);
        EXPECT_GT(across, 0.97);
        std::printf(
            "tune %s: %zu samples a loop, starts at %zu, second pass off by %ld, seam "
            "correlation %.4f\n",
            style.file.c_str(), length, best, shift, across);
    }
}

}  // namespace
