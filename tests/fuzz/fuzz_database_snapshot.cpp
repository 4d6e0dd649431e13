/*
 * Hands each fuzzer input to databaseSnapshot, whose checks judge the result.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/ServiceFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::databaseSnapshot(data, size);
    return 0;
}
