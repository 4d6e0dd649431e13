#pragma once

#include <vector>

#include "tools/assetgen/audio/NoteEvent.h"

namespace assetgen::audio {

struct SongStyle;

// Writes the notes of a whole loop: melody built from motifs that return and vary, a harmony
// line, arpeggios, bass and drums with fills. Deterministic for a style (its seed).
std::vector<NoteEvent> composeSong(const SongStyle& style);

}  // namespace assetgen::audio
