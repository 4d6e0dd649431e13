#pragma once

#include <optional>
#include <string>
#include <string_view>

// Replaces `path` through a temporary file in the same folder, flushed and renamed, so a crash
// leaves the old content or the new one, never a mix. False when anything failed (the old file
// is then untouched).
bool replaceFileAtomically(const std::string& path, std::string_view bytes);
// The whole file; nothing when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);
