/*
 * Hands a corpus name and the matching fuzz entry function to the replay helper, one test per
 * target, so a failure is reported under the decoder or reader that caused it.
 */
#include <gtest/gtest.h>

#include "tests/fuzz/CorpusReplay.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/fuzz/ServiceFuzzEntries.h"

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
TEST(FuzzCorpusReplay, RemoteConfig) {
    fuzz::replayCorpus("remote_config", fuzz::remoteConfig);
}
TEST(FuzzCorpusReplay, DatabaseSnapshot) {
    fuzz::replayCorpus("database_snapshot", fuzz::databaseSnapshot);
}

}  // namespace
