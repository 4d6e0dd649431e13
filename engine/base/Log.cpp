/*
 * Formats printf-style messages and sends them to standard error or to the sink set by setLogSink.
 * The log functions all go through emit, which drops lines below the minimum level before
 * formatting them. They share one LogState, created on first use.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minLevel = LogLevel::Info;

    LogState() {
        const char* env = std::getenv("ZANDORIKS_LOG");
        // Any other value leaves Info; "quiet" still lets errors through.
        if (env && std::strcmp(env, "debug") == 0) minLevel = LogLevel::Debug;
        if (env && std::strcmp(env, "quiet") == 0) minLevel = LogLevel::Error;
    }
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void emit(LogLevel level, const char* fmt, va_list args) {
    LogState& s = state();
    if (level < s.minLevel) return;
    char buffer[2048];
    // Longer messages are cut to 2047 characters.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    // Held while the sink runs, so a sink must not log or call setLogSink: the mutex is not
    // recursive.
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(level, buffer);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
    }
}

}  // namespace

// A macro, because va_start must be used inside the variadic function itself.
#define ENGINE_LOG_BODY(level) \
    va_list args;              \
    va_start(args, fmt);       \
    emit(level, fmt, args);    \
    va_end(args)

void logDebug(const char* fmt, ...) {
    ENGINE_LOG_BODY(LogLevel::Debug);
}
void logInfo(const char* fmt, ...) {
    ENGINE_LOG_BODY(LogLevel::Info);
}
void logWarning(const char* fmt, ...) {
    ENGINE_LOG_BODY(LogLevel::Warning);
}
void logError(const char* fmt, ...) {
    ENGINE_LOG_BODY(LogLevel::Error);
}

#undef ENGINE_LOG_BODY

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void setLogLevel(LogLevel level) {
    state().minLevel = level;
}

}  // namespace engine
