#pragma once

#include <string>

// Decimal text of a number, one overload per type ("%d", "%u", "%ld", "%lld", "%llu"); a
// double is rounded to a whole number ("%.0f").
std::string INT2STR(int value);
std::string INT2STR(unsigned int value);
std::string INT2STR(long value);
std::string INT2STR(long long value);
std::string INT2STR(unsigned long long value);
std::string INT2STR(double value);

// printf-style into a 64 or 1024-byte buffer; longer results are cut to 63 or 1023 bytes.
std::string FORMAT_STR64(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FORMAT_STR1024(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "mm:ss", "hh:mm:ss" (always when withHours), or "Nday hh:mm:ss" once a day has passed.
std::string secondsToString(long long seconds, bool withHours);
