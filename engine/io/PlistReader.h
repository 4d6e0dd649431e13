#pragma once

#include <string>
#include <string_view>

#include "engine/io/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false, data (base64) and
// date (kept as its text). A missing or malformed document gives a null Value and one log line;
// nothing of a half-read document is returned.
class PlistReader {
public:
    // Resolves `filename` through the file utilities' search paths.
    [[nodiscard]] static Value readFile(const std::string& filename);
    // `sourceName` only names the document in log lines.
    [[nodiscard]] static Value parse(std::string_view xml,
                                     const std::string& sourceName = "<memory>");
};

}  // namespace engine
