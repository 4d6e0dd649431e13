#pragma once

#include <cstddef>

struct evp_cipher_ctx_st;

// An expanded AES key, for one direction. Owns the cipher context that holds the round keys;
// filled by rijndaelSetupEncrypt / rijndaelSetupDecrypt (_common/rijndael.h).
class RijndaelKeySchedule {
public:
    RijndaelKeySchedule() = default;
    ~RijndaelKeySchedule();
    RijndaelKeySchedule(const RijndaelKeySchedule&) = delete;
    RijndaelKeySchedule& operator=(const RijndaelKeySchedule&) = delete;

    // 10, 12 or 14 once set up; 0 before or after a failed setup.
    [[nodiscard]] int rounds() const { return rounds_; }
    [[nodiscard]] bool decrypts() const { return decrypt_; }

    // The cipher context; null until set up. Internal to the block primitives.
    [[nodiscard]] evp_cipher_ctx_st* context() const { return context_; }
    // Replaces the context (taking ownership) and the round count.
    void reset(evp_cipher_ctx_st* context, int rounds, bool decrypt);

private:
    evp_cipher_ctx_st* context_ = nullptr;
    int rounds_ = 0;
    bool decrypt_ = false;
};
