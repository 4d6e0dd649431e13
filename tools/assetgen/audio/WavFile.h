#pragma once

#include <filesystem>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// Writes 16-bit PCM mono WAV; samples outside [-1, 1] are clamped. False (with a message on
// stderr) when the file cannot be written.
bool writeWav16(const std::filesystem::path& file, const Samples& samples,
                int sampleRate = kSampleRate);

}  // namespace assetgen::audio
