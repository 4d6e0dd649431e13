#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The shared layer's few direct file operations, in one place so they can move onto the
// engine's file utilities without touching the callers.

// Read-only assets are looked up below these folders, first match wins (the generated
// resources folder in the game).
void setAssetSearchPaths(std::vector<std::string> folders);
// The full path of an asset name that exists, or "" when no folder holds it. An absolute
// name is returned as it is when it exists.
[[nodiscard]] std::string fullPathForAsset(const std::string& name);

[[nodiscard]] bool isFileExist(const std::string& path);
// The whole file, or nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::string& path);
// Replaces `path` so that a crash at any moment leaves either the old or the new content:
// writes a temporary file in the same folder, flushes it to storage (unless
// syncToStorage is false), then renames it over `path`. False with one log line on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         bool syncToStorage = true);
