/*
 * Runs AES blocks through OpenSSL's EVP interface. Setup picks the ECB cipher for the key size,
 * prepares a context for one direction and stores it with the round count in the schedule. The
 * single-block and multi-block calls share run(), which feeds that context; the schedule's
 * direction must match the call. Single blocks report failure by a zeroed output and a log line,
 * multi-block calls by returning false.
 */
#include "_common/rijndael.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>

#include "_common/RijndaelKeySchedule.h"
#include "engine/base/Log.h"

namespace {

const EVP_CIPHER* cipherFor(int keyBits, int& rounds) {
    switch (keyBits) {
        case 128:
            rounds = 10;
            return EVP_aes_128_ecb();
        case 192:
            rounds = 12;
            return EVP_aes_192_ecb();
        case 256:
            rounds = 14;
            return EVP_aes_256_ecb();
        default:
            rounds = 0;
            return nullptr;
    }
}

int setup(RijndaelKeySchedule& roundKeys, const unsigned char* key, int keyBits, bool decrypt) {
    // Emptied first, so every failing return below leaves a schedule without a context, which
    // run() rejects, and not the previous key.
    roundKeys.reset(nullptr, 0, decrypt);
    int rounds = 0;
    const EVP_CIPHER* cipher = cipherFor(keyBits, rounds);
    if (cipher == nullptr || key == nullptr) return 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding is off because with it a decrypting update holds back the last block, and run()
    // expects as many bytes out as it puts in.
    const int ok = ctx != nullptr &&
                   EVP_CipherInit_ex(ctx, cipher, nullptr, key, nullptr, decrypt ? 0 : 1) == 1 &&
                   EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        engine::logError("rijndael: the crypto library refused a %d-bit key", keyBits);
        return 0;
    }
    // From here the schedule holds the context, so setup no longer frees it.
    roundKeys.reset(ctx, rounds, decrypt);
    return rounds;
}

bool run(const RijndaelKeySchedule& roundKeys, const unsigned char* in, unsigned char* out,
         size_t blocks) {
    if (roundKeys.context() == nullptr) return false;
    size_t done = 0;
    // The library counts bytes in an int; very long inputs go in pieces.
    constexpr size_t kMaxBlocksPerCall = (INT_MAX / 16) - 1;
    while (done < blocks) {
        // The cap is 134217726 blocks, or 2147483616 bytes, just under INT_MAX. ECB carries
        // nothing from block to block, so splitting does not change the result.
        const size_t count = blocks - done < kMaxBlocksPerCall ? blocks - done : kMaxBlocksPerCall;
        int written = 0;
        // The update works on the schedule's context although the schedule is const, so two
        // threads must not use one schedule at the same time.
        if (EVP_CipherUpdate(roundKeys.context(), out + done * 16, &written, in + done * 16,
                             static_cast<int>(count * 16)) != 1 ||
            written != static_cast<int>(count * 16)) {
            return false;
        }
        done += count;
    }
    return true;
}

void one(const RijndaelKeySchedule& roundKeys, int rounds, bool decrypt, const unsigned char in[16],
         unsigned char out[16]) {
    if (rounds != roundKeys.rounds() || roundKeys.decrypts() != decrypt ||
        !run(roundKeys, in, out, 1)) {
        engine::logError("rijndael: block %s with an unusable key schedule",
                         decrypt ? "decryption" : "encryption");
        // run() may have failed without writing, so zeroing keeps the caller from taking leftover
        // bytes for a result.
        std::memset(out, 0, 16);
    }
}

}  // namespace

int rijndaelSetupEncrypt(RijndaelKeySchedule& roundKeys, const unsigned char* key, int keyBits) {
    return setup(roundKeys, key, keyBits, false);
}

int rijndaelSetupDecrypt(RijndaelKeySchedule& roundKeys, const unsigned char* key, int keyBits) {
    return setup(roundKeys, key, keyBits, true);
}

void rijndaelEncrypt(const RijndaelKeySchedule& roundKeys, int rounds, const unsigned char in[16],
                     unsigned char out[16]) {
    one(roundKeys, rounds, false, in, out);
}

void rijndaelDecrypt(const RijndaelKeySchedule& roundKeys, int rounds, const unsigned char in[16],
                     unsigned char out[16]) {
    one(roundKeys, rounds, true, in, out);
}

bool rijndaelEncryptBlocks(const RijndaelKeySchedule& roundKeys, const unsigned char* in,
                           unsigned char* out, size_t blocks) {
    // The context alone decides the direction in run(); without this check a decrypting schedule
    // would decrypt here and report success.
    return !roundKeys.decrypts() && run(roundKeys, in, out, blocks);
}

bool rijndaelDecryptBlocks(const RijndaelKeySchedule& roundKeys, const unsigned char* in,
                           unsigned char* out, size_t blocks) {
    return roundKeys.decrypts() && run(roundKeys, in, out, blocks);
}
