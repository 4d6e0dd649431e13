#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects log lines while alive, so a test can check that a failure says one clear thing.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;  // warnings and errors only
};
