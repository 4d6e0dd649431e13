#pragma once

#include <functional>

#include <rapidjson/fwd.h>

#include "_common/RecordJsonWriter.h"

// The hook through which the game writes and reads the "D" section of the progress record
// (the game manager, its item and skin managers). The game installs it at start-up, before
// the progress record is constructed; the shared layer knows nothing of what is inside.
struct ProgressSection {
    // Writes the "D" object, braces included.
    std::function<void(RecordJsonWriter&)> write;
    // Receives "D" (always an object).
    std::function<void(const rapidjson::Value&)> read;
};

void setProgressSection(ProgressSection section);
[[nodiscard]] const ProgressSection& progressSection();
