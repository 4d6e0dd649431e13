#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Writes text exactly as given (creating the parent folder); false and one stderr line on failure.
bool writeTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace assetgen
