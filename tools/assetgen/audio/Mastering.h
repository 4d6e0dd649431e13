#pragma once

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// Finishing steps shared by every effect: no DC offset, no click at either end, a common loudness.
void removeDc(Samples& samples);
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);
// Scales so the largest magnitude is `peak` (nothing happens to silence).
void normalisePeak(Samples& samples, float peak);
float peakOf(const Samples& samples);

}  // namespace assetgen::audio
