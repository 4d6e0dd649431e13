/*
 * Turns numbers and printf-style arguments into std::string. Each routine formats into a stack
 * buffer of its own and returns a copy, so calls share no state. The two variadic functions differ
 * only in buffer size and hand their arguments to one template.
 */
#include "_common/StrFormat.h"

#include <cstdarg>
#include <cstdio>

namespace {

// A result too long for N bytes is cut but still ends in a zero byte; a formatting error gives an
// empty string. The caller starts and ends args.
template <size_t N>
__attribute__((format(printf, 1, 0))) std::string formatInto(const char* fmt, va_list args) {
    char buffer[N];
    if (std::vsnprintf(buffer, sizeof buffer, fmt, args) < 0) return {};
    return buffer;
}

}  // namespace

std::string INT2STR(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}
std::string INT2STR(unsigned int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u", value);
    return buffer;
}
std::string INT2STR(long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", value);
    return buffer;
}
std::string INT2STR(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}
std::string INT2STR(unsigned long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llu", value);
    return buffer;
}
std::string INT2STR(double value) {
    // "%.0f" of a huge double is up to 309 digits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

std::string FORMAT_STR64(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = formatInto<64>(fmt, args);
    va_end(args);
    return out;
}

std::string FORMAT_STR1024(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = formatInto<1024>(fmt, args);
    va_end(args);
    return out;
}

std::string secondsToString(long long seconds, bool withHours) {
    const int days = static_cast<int>(seconds / 86400);
    const int hours = static_cast<int>((seconds / 3600) % 24);
    const int minutes = static_cast<int>((seconds / 60) % 60);
    const int secs = static_cast<int>(seconds % 60);
    char buffer[64];
    // 61 takes this form, "01:01"; 3661 has hours = 1 and falls through to the last one,
    // "01:01:01", even without withHours.
    if (days == 0 && hours == 0 && !withHours) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, secs);
    } else if (days != 0) {
        // 90061 leaves 1 day, 1 hour, 1 minute and 1 second after the modulo steps above: "1day
        // 01:01:01".
        std::snprintf(buffer, sizeof buffer, "%dday %02d:%02d:%02d", days, hours, minutes, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, secs);
    }
    return buffer;
}
