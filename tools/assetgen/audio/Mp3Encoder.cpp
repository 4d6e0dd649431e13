/*
 * Turns float samples into a complete MP3 held in memory. The samples are rounded to 16 bits, fed
 * to LAME in chunks, flushed, and then the first frame is overwritten with the finished Info tag.
 * That order matters, because the tag depends on totals known only after the flush.
 */
#include "tools/assetgen/audio/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen::audio {
namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

// out is cleared only once the encoder is set up, so a failure before that leaves it untouched,
// while a later one can leave part of a stream in it. Callers must check the result.
bool encodeMp3(const Samples& samples, int kbps, std::vector<uint8_t>& out) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        std::fprintf(stderr, "assetgen: cannot start the MP3 encoder\n");
        return false;
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 3);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // The final copy writes the Info tag at the very start of out, so no ID3 tag may come before
    // that frame.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "assetgen: the MP3 encoder rejected its settings\n");
        return false;
    }

    // Fixed conversion to 16 bits keeps the output identical on every run.
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes first because a value beyond full scale would not fit in a short. Full
        // scale maps to 32767 and -32767.
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }

    out.clear();
    const int chunk = 8192;
    // This is LAME's worst-case size for one call, 1.25 times the samples plus 7200 bytes: 17440
    // for 8192 samples.
    std::vector<unsigned char> buffer(static_cast<size_t>(chunk * 5 / 4 + 7200));
    for (size_t at = 0; at < pcm.size(); at += chunk) {
        const int n = static_cast<int>(std::min<size_t>(chunk, pcm.size() - at));
        const int written = lame_encode_buffer(lame.get(), pcm.data() + at, nullptr, n,
                                               buffer.data(), static_cast<int>(buffer.size()));
        // Zero is a normal result while the encoder is still gathering a frame; only negative
        // values are errors.
        if (written < 0) {
            std::fprintf(stderr, "assetgen: MP3 encoding failed (%d)\n", written);
            return false;
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) {
        std::fprintf(stderr, "assetgen: MP3 encoding failed at the end (%d)\n", tail);
        return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // The encoder left room for the Info tag in the first frame; fill it in now that the
    // totals are known.
    std::vector<unsigned char> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    // A result larger than the buffer is the size needed, not a count of bytes written, so it must
    // not be copied.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size()) {
        std::fprintf(stderr, "assetgen: the MP3 encoder gave no Info tag\n");
        return false;
    }
    std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    return true;
}

}  // namespace assetgen::audio
