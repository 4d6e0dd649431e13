#pragma once

#include <string>

namespace engine {

class Value;

// Writes the XML property-list form that PlistReader reads. Null values have no plist form:
// in a dict their member is left out, in an array they become an empty <string/>.
class PlistWriter {
public:
    [[nodiscard]] static std::string toXml(const Value& root);
    // Replaces the file atomically.
    static bool writeFile(const Value& root, const std::string& path);
};

}  // namespace engine
