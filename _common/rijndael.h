#pragma once

#include <cstddef>

class RijndaelKeySchedule;

// AES (FIPS-197) on single 16-byte blocks, on the system's crypto library so hardware AES
// instructions are used where the processor has them.

// Expand `key` (keyBits 128, 192 or 256) for one direction; the number of rounds (10, 12,
// 14), or 0 for any other size or a failure (the schedule is then empty).
int rijndaelSetupEncrypt(RijndaelKeySchedule& roundKeys, const unsigned char* key, int keyBits);
int rijndaelSetupDecrypt(RijndaelKeySchedule& roundKeys, const unsigned char* key, int keyBits);

// One block. `rounds` must be what the setup returned; on a mismatch or an empty schedule
// the output is zeroed and one line is logged.
void rijndaelEncrypt(const RijndaelKeySchedule& roundKeys, int rounds, const unsigned char in[16],
                     unsigned char out[16]);
void rijndaelDecrypt(const RijndaelKeySchedule& roundKeys, int rounds, const unsigned char in[16],
                     unsigned char out[16]);

// Many independent blocks in one pass (ECB: the same result as block by block, much faster).
// `in` and `out` hold blocks * 16 bytes and may be the same buffer. False on failure.
bool rijndaelEncryptBlocks(const RijndaelKeySchedule& roundKeys, const unsigned char* in,
                           unsigned char* out, size_t blocks);
bool rijndaelDecryptBlocks(const RijndaelKeySchedule& roundKeys, const unsigned char* in,
                           unsigned char* out, size_t blocks);
