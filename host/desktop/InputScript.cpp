/*
 * Turns a text of lines such as "12 touch-began 100 200" into events and hands them out as the
 * frames go by. load() reads a file and passes its text to parse(), which checks each line,
 * collects the events and sorts them by frame. takeEventsFor() then walks the sorted list with
 * _next, which only moves forward until the next parse() resets it. A failed parse leaves the list
 * empty, so half a script is never played.
 */
#include "host/desktop/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Any finite number in decimal or hexadecimal notation; one too small for a float becomes
// (nearly) zero and one too large the largest float, as a touch far off the screen.
bool parseFloat(const std::string& text, float& value) {
    // strtod stops at the start of an empty text, which is also its end, so without this test ""
    // would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on an error; an ERANGE left from an earlier call would let "inf"
    // through below.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // strtod also reads "inf" and "nan"; only an overflowing finite number comes back as
    // infinity with ERANGE.
    if (std::isnan(parsed) || (std::isinf(parsed) && errno != ERANGE)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    // The clamp comes before the cast because converting a double beyond float's range is
    // undefined; 1e39 becomes about 3.4e38.
    value = static_cast<float>(std::clamp(parsed, -kMax, kMax));
    return true;
}

bool parseFrame(const std::string& text, uint64_t& value) {
    // stoull alone would accept signs and leading spaces, and would wrap "-1" round to a huge
    // frame number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    try {
        // Digits alone can still overflow: stoull throws above 18446744073709551615, and that
        // counts as a bad frame.
        value = std::stoull(text);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    _events.clear();
    _next = 0;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Without a '#' find gives npos and substr keeps the whole line; "12 key-back # quit"
        // leaves "12 key-back ".
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        auto fail = [&](const std::string& why) {
            // Enough of the line to find it; a whole line can be megabytes.
            constexpr std::size_t kShown = 60;
            const std::string shown = raw.size() > kShown ? raw.substr(0, kShown) + "..." : raw;
            error = "line " + std::to_string(lineNumber) + ": " + why + " ('" + shown + "')";
            _events.clear();
            return false;
        };
        Event event;
        event.line = lineNumber;
        if (!parseFrame(parts[0], event.frame)) return fail("the frame must be a whole number");
        if (parts.size() < 2) return fail("an event name must follow the frame");
        const std::string& name = parts[1];
        if (name == "key-back" || name == "background" || name == "foreground") {
            if (parts.size() != 2) return fail(name + " takes no coordinates");
            event.kind = name == "key-back"     ? Kind::KeyBack
                         : name == "background" ? Kind::Background
                                                : Kind::Foreground;
        } else {
            if (name == "touch-began") {
                event.kind = Kind::TouchBegan;
            } else if (name == "touch-moved") {
                event.kind = Kind::TouchMoved;
            } else if (name == "touch-ended") {
                event.kind = Kind::TouchEnded;
            } else {
                return fail("unknown event '" + name + "'");
            }
            if (parts.size() != 4) return fail(name + " needs X and Y");
            if (!parseFloat(parts[2], event.x) || !parseFloat(parts[3], event.y)) {
                return fail("X and Y must be numbers");
            }
        }
        _events.push_back(event);
    }
    // The sort must be stable: a touch that begins and ends on frame 10 has to keep those two
    // events in file order.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "input file '" + path + "' is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read input file '" + path + "'";
        return false;
    }
    std::ostringstream text;
    // An empty file puts the failure flag on `text`, not on `file`, so it parses as a valid script
    // with no events.
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read input file '" + path + "'";
        return false;
    }
    if (!parse(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::vector<InputScript::Event> InputScript::takeEventsFor(uint64_t frame) {
    // The test is <= so that a skipped frame loses nothing: with events at 3 and 5, asking for 6
    // returns both.
    std::vector<Event> due;
    while (_next < _events.size() && _events[_next].frame <= frame) due.push_back(_events[_next++]);
    return due;
}
