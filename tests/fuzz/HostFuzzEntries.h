#pragma once

// The bodies of the desktop host's fuzz targets (see FuzzEntries.h for the shape).

#include <cmath>
#include <cstdint>
#include <string>

#include "host/desktop/InputScript.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

// The "--input" script reader.
inline void inputScript(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(std::string(asText(data, size)), error)) {
        require(error.rfind("line ", 0) == 0, "a refusal names its line");
        require(script.events().empty(), "a refusal leaves no events");
        return;
    }
    uint64_t frame = 0;
    for (const InputScript::Event& event : script.events()) {
        require(event.frame >= frame, "events come in frame order");
        frame = event.frame;
        require(std::isfinite(event.x) && std::isfinite(event.y), "coordinates are numbers");
        require(event.line >= 1, "each event knows its line");
    }
}

}  // namespace fuzz
