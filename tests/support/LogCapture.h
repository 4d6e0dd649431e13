#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

// Collects log lines for the lifetime of the object, so that a test can check that a failure
// was reported once and clearly.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(_mutex);
            if (level >= engine::LogLevel::Warning) _lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors seen so far.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    [[nodiscard]] bool contains(const std::string& part) const {
        std::lock_guard lock(_mutex);
        for (const auto& l : _lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace testsupport
