#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// Encodes mono samples as constant-bitrate MP3 with an Info tag that records the encoder delay
// and padding, so gapless decoders give back exactly the samples put in (a loop stays seamless).
// False (with a message on stderr) when the encoder fails.
bool encodeMp3(const Samples& samples, int kbps, std::vector<uint8_t>& out);

}  // namespace assetgen::audio
