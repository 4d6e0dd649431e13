/*
 * Replays the stored input_script corpus through its fuzz entry as a test.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/CorpusReplay.h"
#include "tests/fuzz/HostFuzzEntries.h"

namespace {

TEST(FuzzCorpusReplay, InputScript) {
    fuzz::replayCorpus("input_script", fuzz::inputScript);
}

}  // namespace
