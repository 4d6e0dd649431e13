/*
 * Gathers warnings and more severe log lines through the global log sink, so a test can search
 * them afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::test {

// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) lines.emplace_back(line);
        });
    }
    // This clears the sink without bringing back an earlier one, so captures must not overlap.
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] bool contains(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace engine::test
