/*
 * Makes small audio files for tests: tone() computes samples, and writeWav() stores them behind a
 * hand-written header or writeMp3() encodes them with LAME. Give the same rate to tone() and to
 * the writer, or the sound changes in pitch and length.
 */
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// A sine tone as 16-bit mono samples.
inline std::vector<int16_t> tone(double seconds, int rate = 22050, double hz = 440) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow.
        samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    }
    return samples;
}

// Writes a PCM WAV file (16-bit mono).
inline void writeWav(const std::string& path, const std::vector<int16_t>& samples,
                     int rate = 22050) {
    const auto put32 = [](std::ofstream& o, uint32_t v) {
        o.write(reinterpret_cast<char*>(&v), 4);
    };
    const auto put16 = [](std::ofstream& o, uint16_t v) {
        o.write(reinterpret_cast<char*>(&v), 2);
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. For 22050 samples the data takes 44100
    // bytes, this field says 44136 and the file has 44144.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Encodes the samples as an MP3 file with LAME; false when encoding failed.
inline bool writeMp3(const std::string& path, const std::vector<int16_t>& samples,
                     int rate = 22050) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200, with another 7200 for the flush: 41962
    // bytes for 22050 samples.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 7200);
    std::vector<int16_t> pcm = samples;
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(),
                               static_cast<int>(mp3.size()));
    if (n < 0) {
        lame_close(lame);
        return false;
    }
    int total = n;
    // The encoder still holds back its last frames; they are added after the first n bytes, before
    // the encoder is closed.
    n = lame_encode_flush(lame, mp3.data() + total, static_cast<int>(mp3.size()) - total);
    lame_close(lame);
    if (n < 0) return false;
    total += n;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), total);
    return static_cast<bool>(out);
}

}  // namespace testsupport
