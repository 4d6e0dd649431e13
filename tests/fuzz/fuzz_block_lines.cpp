/*
 * Entry point through which libFuzzer feeds the block-line checks.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/PlayFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::blockLines(data, size);
    return 0;
}
