#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shared layer's few direct file operations, in one place so they can move onto the
// engine's file utilities without touching the callers.

[[nodiscard]] bool isFileExist(const std::string& path);
// The whole file, or nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::string& path);
// Replaces `path` so that a crash at any moment leaves either the old or the new content:
// writes a temporary file in the same folder, flushes it to storage (unless
// syncToStorage is false), then renames it over `path`. False with one log line on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         bool syncToStorage = true);
