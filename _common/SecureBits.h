#pragma once

#include <cstdint>

// Holds 64 bits masked with a per-object key next to a check word, so a memory scanner that
// looks for a plain value does not find it, and a value edited in place is noticed on read.
class SecureBits {
public:
    SecureBits() : SecureBits(0) {}
    explicit SecureBits(uint64_t bits) { store(bits); }

    // The held bits; an edited store logs once per object and reads as 0.
    [[nodiscard]] uint64_t load() const;
    void store(uint64_t bits);
    // False once the masked word and the check word no longer agree.
    [[nodiscard]] bool isIntact() const;

private:
    uint64_t masked_ = 0;
    uint64_t check_ = 0;
    uint64_t salt_ = 0;
    mutable bool reported_ = false;
};
