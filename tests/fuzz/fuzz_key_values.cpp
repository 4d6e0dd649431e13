/*
 * Entry point through which libFuzzer feeds the key-value checks.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::keyValues(data, size);
    return 0;
}
