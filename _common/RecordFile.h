#pragma once

#include <string>

// Record files ("privateinfo.dat" and friends): the record's compact JSON encrypted under
// the device key, as hex, followed by one line feed. Writing replaces the file atomically.

// False (one log line) when the file could not be written; the old file then stays whole.
bool writeRecordFile(const std::string& path, const std::string& compactJson,
                     bool syncToStorage = true);
// The decrypted text; "" when the file is missing, empty or unreadable.
std::string readRecordFile(const std::string& path);
