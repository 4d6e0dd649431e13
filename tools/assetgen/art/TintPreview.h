#pragma once

#include <filesystem>

namespace assetgen::art {

// A review picture of the frames the game tints, shown in the colours the game gives them
// (block numbers, the skin palette), over the game's background.
bool writeTintPreview(const std::filesystem::path& path);

}  // namespace assetgen::art
