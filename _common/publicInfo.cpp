/*
 * Opens the public record without section handlers and loads it.
 */
#include "_common/publicInfo.h"

publicInfo::publicInfo(const std::string& configFolder)
    : record_(configFolder + kFileName, nullptr, nullptr) {
    load();
}
