#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Size.h"

class fieldHost;
struct runFlags;

// What the play model reads from the world around it, handed in when a field or a snake is
// made. A field copies it; its snakes keep a pointer to the field's copy.
struct fieldContext {
    engine::Size designSize{640.0f, 1136.0f};  // the screen in design units
    runFlags* flags = nullptr;                 // not owned; none: the field keeps its own
    // Frames since start: the marks and blinking skins animate from it. None: the field's
    // own frame count.
    std::function<uint64_t()> frameClock;
    fieldHost* host = nullptr;  // not owned; none: a field with no snake left only pauses
    // Decorative snakes of the screens: no lines, no walls, the whole screen is theirs.
    bool decorative = false;

    [[nodiscard]] uint64_t frames() const { return frameClock ? frameClock() : 0; }
};
