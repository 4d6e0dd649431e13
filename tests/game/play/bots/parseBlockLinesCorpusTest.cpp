/*
 * Replays the stored block_lines corpus through its fuzz entry as an ordinary test.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/CorpusReplay.h"
#include "tests/fuzz/PlayFuzzEntries.h"

namespace {

TEST(FuzzCorpusReplay, BlockLines) {
    fuzz::replayCorpus("block_lines", fuzz::blockLines);
}

}  // namespace
