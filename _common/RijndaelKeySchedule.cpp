/*
 * Manages the lifetime of the cipher context.
 */
#include "_common/RijndaelKeySchedule.h"

#include <openssl/evp.h>

RijndaelKeySchedule::~RijndaelKeySchedule() {
    EVP_CIPHER_CTX_free(context_);
}

void RijndaelKeySchedule::reset(evp_cipher_ctx_st* context, int rounds, bool decrypt) {
    // Resetting with the context already held must not free it.
    if (context != context_) EVP_CIPHER_CTX_free(context_);
    context_ = context;
    rounds_ = rounds;
    decrypt_ = decrypt;
}
