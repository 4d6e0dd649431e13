#pragma once

#include <concepts>
#include <cstdint>

#include "_common/SecureBits.h"

// A tamper-evident holder for jewels, scores, levels and prices. It reads, assigns, adds and
// compares like the plain T it holds: the implicit conversion does the comparing and the
// arithmetic, with the usual promotions of T.
template <typename T>
requires(std::integral<T> && sizeof(T) <= sizeof(uint64_t)) class pemtikSecureType {
public:
    pemtikSecureType() = default;
    pemtikSecureType(T value) : bits_(static_cast<uint64_t>(value)) {}  // NOLINT: like plain T

    pemtikSecureType& operator=(T value) {
        bits_.store(static_cast<uint64_t>(value));
        return *this;
    }

    operator T() const { return get(); }  // NOLINT: reads like the plain value
    [[nodiscard]] T get() const { return static_cast<T>(bits_.load()); }
    [[nodiscard]] bool isIntact() const { return bits_.isIntact(); }

    pemtikSecureType& operator+=(T value) { return *this = static_cast<T>(get() + value); }
    pemtikSecureType& operator-=(T value) { return *this = static_cast<T>(get() - value); }
    pemtikSecureType& operator++() { return *this += T{1}; }
    pemtikSecureType& operator--() { return *this -= T{1}; }
    T operator++(int) {
        const T old = get();
        ++*this;
        return old;
    }
    T operator--(int) {
        const T old = get();
        --*this;
        return old;
    }

private:
    SecureBits bits_;
};

// A flag has no arithmetic.
template <>
class pemtikSecureType<bool> {
public:
    pemtikSecureType() = default;
    pemtikSecureType(bool value) : bits_(value ? 1u : 0u) {}  // NOLINT: like a plain bool
    pemtikSecureType& operator=(bool value) {
        bits_.store(value ? 1u : 0u);
        return *this;
    }
    operator bool() const { return get(); }  // NOLINT: reads like a plain bool
    [[nodiscard]] bool get() const { return bits_.load() != 0; }
    [[nodiscard]] bool isIntact() const { return bits_.isIntact(); }

private:
    SecureBits bits_;
};
