#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/art/FrameDrawing.h"

namespace assetgen::art {

// Draws every frame, packs them into one sheet and writes `<stem>.png` and `<stem>.plist`
// (the format-2 sprite-sheet layout) into folder, plus a labelled contact sheet for review.
// False (after one stderr line) when a frame is bad, the frames do not fit or a write fails.
bool writeAtlas(const FrameList& frames, const std::filesystem::path& folder,
                const std::string& stem, const std::filesystem::path& contactSheet);

}  // namespace assetgen::art
