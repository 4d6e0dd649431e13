/*
 * Reads the system's clocks as seconds in a double; wall-clock readings can jump when the device's
 * time is changed, so intervals belong to monotonicSeconds().
 */
#include "_common/TimeUtil.h"

#include <sys/time.h>

#include <chrono>
#include <cstdio>
#include <ctime>

double getCurrentTick() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

double getLocalGmtTime() {
    return getCurrentTick();
}

double getCurrentSecs() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec);
}

std::string getDateTimeStr(long time) {
    const time_t value = static_cast<time_t>(time);
    tm local{};
    // localtime_r fills the caller's own tm, so no static buffer is shared; a time it cannot
    // convert gives an empty string.
    if (localtime_r(&value, &local) == nullptr) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
