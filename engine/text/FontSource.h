#pragma once

#include <string>

namespace engine {

// One face inside a font file (a .ttc holds several).
struct FontSource {
    std::string path;
    int index = 0;

    bool operator==(const FontSource& o) const = default;
};

}  // namespace engine
