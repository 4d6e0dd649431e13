#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Scripted input for the host: events tied to frame numbers, in file order within a frame.
class InputScript {
public:
    // Background and Foreground stand for the player leaving the game and coming back to it.
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyBack, Background, Foreground };

    struct Event {
        uint64_t frame = 0;
        Kind kind = Kind::TouchBegan;
        float x = 0.f;  // design units
        float y = 0.f;
        int line = 0;
    };

    // Parses the whole text; on the first bad line returns false with "line N: ..." in `error`.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // The events of `frame`, in order; frames must be asked for in increasing order.
    std::vector<Event> takeEventsFor(uint64_t frame);
    [[nodiscard]] const std::vector<Event>& events() const { return _events; }

private:
    std::vector<Event> _events;  // sorted by frame, file order kept
    std::size_t _next = 0;
};
