/*
 * Checks the song renderer from two sides. A hand-made one-bar song shows that a note ringing past
 * the end is folded back onto the start, and the real songs are composed and rendered afresh, then
 * compared with the decoded MP3 files in the resources folder. Both rest on the loop having an
 * exact length in samples at 44100 Hz.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/assetgen/audio/Mp3Decode.h"
#include "tools/assetgen/audio/Composer.h"
#include "tools/assetgen/audio/SongRenderer.h"
#include "tools/assetgen/audio/SongStyle.h"
#include "tools/assetgen/audio/Songs.h"

namespace {

using assetgen::audio::Instrument;
using assetgen::audio::NoteEvent;
using assetgen::audio::Samples;
using assetgen::audio::SectionPlan;
using assetgen::audio::SongStyle;

// Root mean square of `count` samples starting at `from`; the range must lie inside `s` and must
// not be empty.
double rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

SongStyle oneBar() {
    SongStyle style;
    style.bpm = 120.0;  // one bar of four beats = 2 s
    style.tonic = 60;
    style.scale = {0, 2, 4, 5, 7, 9, 11};
    style.progressions = {{0, 0, 0, 0}};
    style.form = {{SectionPlan::Kind::Verse, 1, 0, 0, 0}};
    return style;
}

TEST(SongRenderer, NotesRingingPastTheEndContinueAtTheStart) {
    const SongStyle style = oneBar();
    // Starts at beat 3.5 and ends at 4.5 of a four-beat bar. At 0.5 s a beat, 0.25 s or 11025
    // samples fall past the end, enough to fill the 8820 samples measured below.
    const NoteEvent late{Instrument::Lead, 3.5, 1.0, 72, 1.0f};  // half a beat past the end
    const NoteEvent early{Instrument::Lead, 1.0, 1.0, 72, 1.0f};
    const Samples wrapped = assetgen::audio::renderSong(style, {late});
    const Samples plain = assetgen::audio::renderSong(style, {early});
    ASSERT_EQ(wrapped.size(), 88200u);
    ASSERT_EQ(plain.size(), 88200u);

    const size_t fifth = 8820;  // the first 0.2 s
    EXPECT_GT(rms(wrapped, 0, fifth), 0.05) << "the tail was cut off at the loop's end";
    // The early note starts at beat 1, which is 0.5 s in, so the opening 0.2 s stays quiet unless
    // something is wrongly placed there.
    EXPECT_LT(rms(plain, 0, fifth), 0.01);
    // The wrapped tail joins the end without a step.
    EXPECT_LT(std::fabs(wrapped.front() - wrapped.back()), 0.1);
}

TEST(SongRenderer, DecodedTunesAreTheirRenderedLoopsSampleForSample) {
    mpg123_init();
    for (const auto& style : assetgen::audio::songs()) {
        SCOPED_TRACE(style.file);
        const Samples loop =
            assetgen::audio::renderSong(style, assetgen::audio::composeSong(style));
        assetgen_test::Decoded decoded;
        std::string why;
        ASSERT_TRUE(assetgen_test::decodeMp3(
            std::string(ZANDORIKS_RESOURCES_DIR) + "/" + style.file, decoded, why))
            << why;
        // Gapless decoding gives back exactly the loop: no encoder delay, no padding.
        ASSERT_EQ(decoded.samples.size(), loop.size());

        // Aligned to the sample at both ends, where a shift would break the seam.
        auto correlation = [&](size_t from, size_t count) {
            // Normalised correlation: 1 means the same waveform up to a positive volume factor.
            // MP3 is lossy, so the samples can't be compared for equality. A silent range gives
            // 0/0, and the resulting NaN fails the comparisons below.
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = from; i < from + count; ++i) {
                xy += static_cast<double>(loop[i]) * decoded.samples[i];
                xx += static_cast<double>(loop[i]) * loop[i];
                yy += static_cast<double>(decoded.samples[i]) * decoded.samples[i];
            }
            return xy / std::sqrt(xx * yy);
        };
        const size_t second = 44100;
        EXPECT_GT(correlation(0, second), 0.97);
        EXPECT_GT(correlation(loop.size() - second, second), 0.97);
        EXPECT_GT(correlation(0, loop.size()), 0.97);
    }
}

}  // namespace
