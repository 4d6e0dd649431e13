#include "_common/SecureBits.h"

#include <atomic>
#include <random>

#include "engine/base/Log.h"

namespace {

uint64_t mix(uint64_t x) {
    // splitmix64 finaliser: every salt gives an unrelated-looking key.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Drawn from the operating system, not from the game's random source: masking must not
// consume draws that a seeded replay depends on.
uint64_t processKey() {
    static const uint64_t key = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    return key;
}

uint64_t nextSalt() {
    static std::atomic<uint64_t> counter{0};
    return mix(counter.fetch_add(1, std::memory_order_relaxed) ^ processKey());
}

uint64_t maskKey(uint64_t salt) {
    return mix(salt ^ processKey());
}

uint64_t checkWord(uint64_t bits, uint64_t salt) {
    return mix(bits ^ (salt * 0xff51afd7ed558ccdULL)) ^ processKey();
}

}  // namespace

void SecureBits::store(uint64_t bits) {
    salt_ = nextSalt();
    masked_ = bits ^ maskKey(salt_);
    check_ = checkWord(bits, salt_);
    reported_ = false;
}

bool SecureBits::isIntact() const {
    return checkWord(masked_ ^ maskKey(salt_), salt_) == check_;
}

uint64_t SecureBits::load() const {
    const uint64_t bits = masked_ ^ maskKey(salt_);
    if (checkWord(bits, salt_) == check_) return bits;
    if (!reported_) {
        reported_ = true;
        engine::logError("protected value was altered in memory; reading it as 0");
    }
    return 0;
}
