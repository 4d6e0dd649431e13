#pragma once

#include <vector>

#include "tools/assetgen/audio/NoteEvent.h"
#include "tools/assetgen/audio/Pcm.h"

namespace assetgen::audio {

struct SongStyle;

// Plays the notes on chip-style voices into exactly one loop of the tune. Whatever rings past
// the end (note tails, echoes) wraps round to the start, so the last sample flows into the
// first when the loop repeats.
Samples renderSong(const SongStyle& style, const std::vector<NoteEvent>& notes);

}  // namespace assetgen::audio
