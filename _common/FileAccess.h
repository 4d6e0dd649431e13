#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shared layer's direct file operations on full paths (record files), over the engine's
// file utilities.

[[nodiscard]] bool isFileExist(const std::string& path);
// The whole file, or nothing when it is missing or cannot be read (missing is not logged:
// a record that was never saved is normal).
[[nodiscard]] std::optional<std::string> readWholeFile(const std::string& path);
// Replaces `path` so that a crash at any moment leaves either the old or the new content:
// a temporary file in the same folder, flushed to storage (unless syncToStorage is false),
// renamed over `path`. False with one log line on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         bool syncToStorage = true);
