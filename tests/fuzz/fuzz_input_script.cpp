/*
 * Entry point through which libFuzzer feeds the input-script checks.
 */
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/HostFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::inputScript(data, size);
    return 0;
}
