#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/assetgen/audio/Mp3Decode.h"

namespace {

using assetgen_test::Decoded;
using assetgen_test::decodeMp3;

const std::string kResources = ZANDORIKS_RESOURCES_DIR;

// The game's background tracks by sound key.
const std::pair<int, const char*> kTracks[] = {
    {100, "sound/game_music1.mp3"},
    {101, "sound/game_music2.mp3"},
    {102, "sound/game_music3.mp3"},
    {103, "sound/game_music4.mp3"},
};

double rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

class MusicFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mpg123_init(); }
};

TEST_F(MusicFiles, EveryTrackDecodesToALongLoopWithoutAJumpAtTheSeam) {
    std::vector<size_t> lengths;
    for (const auto& [key, file] : kTracks) {
        SCOPED_TRACE(file);
        Decoded d;
        std::string why;
        ASSERT_TRUE(decodeMp3(kResources + "/" + file, d, why))
            << "sound key " << key << ": " << why;
        EXPECT_EQ(d.rate, 44100);
        const double seconds = static_cast<double>(d.samples.size()) / static_cast<double>(d.rate);
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
        lengths.push_back(d.samples.size());

        const auto& s = d.samples;
        const size_t n = s.size();
        ASSERT_GT(n, 44100u);
        // Music plays at both ends: an encoder delay or padding left in the stream would show
        // as silence here and as a gap every time the track loops.
        const size_t window = 882;  // 20 ms
        EXPECT_GT(rms(s, 0, window), 0.01) << "silent start";
        EXPECT_GT(rms(s, n - window, window), 0.01) << "silent end";

        // The step from the last sample to the first is no bigger than the steps inside the
        // music: the loop has no click.
        std::vector<float> steps(n - 1);
        for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
        const size_t rank = steps.size() * 99 / 100;
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(rank), steps.end());
        const float typicalLargeStep = steps[rank];
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalLargeStep)
            << "seam step " << std::fabs(s.front() - s.back()) << " vs " << typicalLargeStep;
        // No fade at either end: the second before the seam is about as loud as the second
        // after it.
        const double before = rms(s, n - 44100, 44100);
        const double after = rms(s, 0, 44100);
        EXPECT_LT(std::max(before, after) / std::min(before, after), 3.0);

        // Mixed under the effects (which peak near 0.5), and not so quiet it vanishes.
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.42f);
        EXPECT_GT(rms(s, 0, n), 0.025);
    }
    // Four different tunes, not one file four times.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::unique(lengths.begin(), lengths.end()), lengths.end());
}

}  // namespace
