#pragma once

#include <vector>

#include "tools/assetgen/audio/SongStyle.h"

namespace assetgen::audio {

// The four background tunes, each in its own key, tempo and mood.
const std::vector<SongStyle>& songs();

}  // namespace assetgen::audio
