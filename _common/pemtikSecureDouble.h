#pragma once

#include <cstdint>

#include "_common/SecureBits.h"

// The compilers' bit cast: the browser build's standard library has no std::bit_cast yet.
// The tamper-evident holder for reals (upgrade rates, timers); reads, assigns, adds and
// compares like a plain double. The bit pattern is kept exactly, so -0.0 and NaN survive.
class pemtikSecureDouble {
public:
    pemtikSecureDouble() : bits_(__builtin_bit_cast(uint64_t, 0.0)) {}
    pemtikSecureDouble(double value) : bits_(__builtin_bit_cast(uint64_t, value)) {}  // NOLINT

    pemtikSecureDouble& operator=(double value) {
        bits_.store(__builtin_bit_cast(uint64_t, value));
        return *this;
    }

    operator double() const { return get(); }  // NOLINT: reads like a plain double
    [[nodiscard]] double get() const { return __builtin_bit_cast(double, bits_.load()); }
    [[nodiscard]] bool isIntact() const { return bits_.isIntact(); }

    pemtikSecureDouble& operator+=(double value) { return *this = get() + value; }
    pemtikSecureDouble& operator-=(double value) { return *this = get() - value; }
    pemtikSecureDouble& operator*=(double value) { return *this = get() * value; }
    pemtikSecureDouble& operator/=(double value) { return *this = get() / value; }

private:
    SecureBits bits_;
};
