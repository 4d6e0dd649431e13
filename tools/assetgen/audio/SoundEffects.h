#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

// One effect file: its path below resources/ and the recipe that synthesises it (finished:
// normalised, faded at both ends).
struct SoundEffect {
    std::string file;
    std::function<Samples()> render;
};

// Every effect the game registers, in registration order.
const std::vector<SoundEffect>& soundEffects();

}  // namespace assetgen::audio
