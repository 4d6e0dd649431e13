/*
 * Turns an MP3 file into mono float samples through mpg123, for tests that check length, loudness
 * and loop seams. The file's own rate and channel count are read first, then the output is pinned
 * to 16-bit at those values, and each block read is mixed down and appended. decodeMp3 does not
 * call mpg123_init() itself; the tests using it do so beforehand. Pass a fresh Decoded, since
 * samples are appended, and an empty reason string, since an existing one is kept when opening
 * fails.
 */
#pragma once

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen_test {

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // mono, -1..1
};

// Decodes the whole file with gapless trimming, as a looping music player does.
inline bool decodeMp3(const std::string& path, Decoded& out, std::string& why) {
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        why = "decoder unavailable";
        return false;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    bool ok = mpg123_open(mh, path.c_str()) == MPG123_OK;
    int encoding = 0;
    if (ok) ok = mpg123_getformat(mh, &out.rate, &out.channels, &encoding) == MPG123_OK;
    if (ok) {
        // Clearing the accepted formats first leaves one choice, so the bytes read below really
        // are int16_t values.
        mpg123_format_none(mh);
        ok = mpg123_format(mh, out.rate, out.channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
    }
    std::vector<int16_t> buffer(16384);
    while (ok) {
        size_t done = 0;
        const int r = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer.data()),
                                  buffer.size() * 2, &done);
        // `done` counts bytes: 32768 bytes of stereo are 16384 samples, or 8192 frames.
        const size_t frames = done / 2 / static_cast<size_t>(std::max(1, out.channels));
        for (size_t i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < out.channels; ++c)
                sum += buffer[i * static_cast<size_t>(out.channels) + static_cast<size_t>(c)];
            out.samples.push_back(sum / static_cast<float>(out.channels) / 32768.0f);
        }
        // Checked after the samples are stored, because the last read can deliver data along with
        // MPG123_DONE.
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            why = mpg123_strerror(mh);
            ok = false;
        }
    }
    if (!ok && why.empty()) why = mpg123_strerror(mh);
    mpg123_close(mh);
    mpg123_delete(mh);
    return ok;
}

}  // namespace assetgen_test
