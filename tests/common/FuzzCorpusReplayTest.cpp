/*
 * Runs the hex decoder, CSV reader and key-value fuzz entries over their named corpora as ordinary
 * tests, one per entry.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/CorpusReplay.h"
#include "tests/fuzz/FuzzEntries.h"

namespace {

TEST(FuzzCorpusReplay, HexDecoder) {
    fuzz::replayCorpus("hex_decoder", fuzz::hexDecoder);
}
TEST(FuzzCorpusReplay, CsvReader) {
    fuzz::replayCorpus("csv_reader", fuzz::csvReader);
}
TEST(FuzzCorpusReplay, KeyValues) {
    fuzz::replayCorpus("key_values", fuzz::keyValues);
}

}  // namespace
