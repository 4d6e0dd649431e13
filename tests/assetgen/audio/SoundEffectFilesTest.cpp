/*
 * Reads each listed effect from the resources folder, parses it with a small WAV reader and
 * measures the samples. The reader rejects a broken container with a reason, and the test then
 * judges format, length, level, offset and the edges of the sound. Whole file contents are also
 * gathered in a set, which shows at the end whether two effects are identical. A missing or
 * unreadable file ends the test at once, while a bad measurement is recorded and the checks carry
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kResources = ZANDORIKS_RESOURCES_DIR;

// The key serves only to identify the effect in the failure message; the file is found by its
// path.
struct RegisteredEffect {
    int key;
    const char* file;
};

// The game's effects by sound key, and the shared layer's three default interface sounds.
const RegisteredEffect kEffects[] = {
    {500, "sound/fx_click.wav"},
    {501, "sound/fx_allfood.wav"},
    {502, "sound/fx_magnet.wav"},
    {503, "sound/fx_bomb.wav"},
    {504, "sound/fx_booster.wav"},
    {505, "sound/fx_food.wav"},
    {506, "sound/fx_jewel.wav"},
    {507, "sound/fx_snake.wav"},
    {508, "sound/fx_break_block.wav"},
    {509, "sound/fx_open_msgbox.wav"},
    {510, "sound/fx_rm_head.wav"},
    {511, "sound/fx_snake_kill.wav"},
    {512, "sound/fx_item_upgrade.wav"},
    {0, "commonlib/sound/common_snd_click.wav"},
    {1, "commonlib/sound/common_snd_delete.wav"},
    {2, "commonlib/sound/common_snd_send.wav"},
};

// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44, or 44100. The cast to unsigned
// char keeps bytes from 0x80 up from being sign-extended into the higher bits. The caller must
// make sure that `at + 3` is inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks the way a player does; false with a reason when something is off.
bool decodeWav(const std::string& bytes, Wav& wav, std::string& why) {
    // The length test comes first, so the size field at byte 4 can be read safely afterwards.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size leaves out its own 8-byte header, so a file of 100 bytes must state 92.
    if (le32(bytes, 4) + 8 != bytes.size()) {
        why = "RIFF size does not match the file";
        return false;
    }
    bool haveFormat = false;
    // A chunk header takes 8 bytes; when fewer remain, the walk stops and the file counts as
    // having no data chunk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) {
            why = "chunk " + id + " runs past the end";
            return false;
        }
        if (id == "fmt ") {
            // Offsets count from the chunk's start, so its 8-byte header comes before the format
            // tag. The byte rate and block align at 16 to 21 are skipped.
            wav.format = le16(bytes, at + 8);
            wav.channels = le16(bytes, at + 10);
            wav.rate = le32(bytes, at + 12);
            wav.bits = le16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                why = "data before fmt";
                return false;
            }
            // Takes the data as 16-bit samples in the host's byte order, before the test has
            // looked at `bits`. An odd last byte is dropped, and chunks after this one are not
            // read.
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), bytes.data() + at + 8, wav.samples.size() * 2);
            return true;
        }
        // Chunks are padded to an even length, and the padding is not part of the stated size: a
        // chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

TEST(SoundEffectFiles, EveryRegisteredEffectIsCleanMono16BitPcm) {
    std::set<std::string> contents;
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.file);
        std::ifstream in(kResources + "/" + effect.file, std::ios::binary);
        ASSERT_TRUE(in) << "missing (sound key " << effect.key << ")";
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        contents.insert(bytes);

        Wav wav;
        std::string why;
        ASSERT_TRUE(decodeWav(bytes, wav, why)) << why;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100u);
        EXPECT_EQ(wav.bits, 16);

        // Short: an effect must not smear over the next one.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        // At 44100 Hz the limits are 882 and 66150 samples.
        EXPECT_GE(seconds, 0.02);
        EXPECT_LE(seconds, 1.5);

        int peak = 0;
        long long clipped = 0;
        double sum = 0.0;
        for (int16_t s : wav.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Counts both ends of the 16-bit range, -32768 included.
            if (s >= 32767 || s <= -32767) ++clipped;
            sum += s;
        }
        EXPECT_EQ(clipped, 0) << "clipped samples";
        // Levelled: loud enough at full volume, with headroom left, and no held sound much
        // louder on average than the short ones.
        EXPECT_GT(peak, 0.3 * 32767);
        // Together with the check above, this allows peaks from 9831 to 18021.
        EXPECT_LT(peak, 0.55 * 32767) << "no headroom left for several effects at once";
        double power = 0.0;
        for (int16_t s : wav.samples) power += static_cast<double>(s) * s;
        // Mean power over the whole effect as a fraction of full scale, so a long steady sound
        // scores higher than a short burst with the same peak.
        const double rms = std::sqrt(power / static_cast<double>(wav.samples.size())) / 32767.0;
        EXPECT_GT(rms, 0.03);
        EXPECT_LT(rms, 0.14);
        // The signed mean must stay within about 327 of zero.
        EXPECT_LT(std::fabs(sum / static_cast<double>(wav.samples.size())), 0.01 * 32767)
            << "DC offset";

        // Starts and ends in silence, so no click on start or stop.
        EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 0.01 * 32767);
        EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 0.01 * 32767);
        const size_t edge = 22;  // half a millisecond
        // The start may reach a quarter of full scale within these samples, about 8191, but the
        // end must already have faded below 5 percent, about 1638.
        for (size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(static_cast<int>(wav.samples[i])), 0.25 * 32767)
                << "hard attack at " << i;
            EXPECT_LT(std::abs(static_cast<int>(wav.samples[wav.samples.size() - 1 - i])),
                      0.05 * 32767)
                << "abrupt end " << i << " samples before the end";
        }
    }
    // Each effect is its own sound.
    EXPECT_EQ(contents.size(), std::size(kEffects));
}

}  // namespace
