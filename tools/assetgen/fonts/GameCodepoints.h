#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace assetgen::fonts {

// Every code point in a UTF-8 text (bytes that are not UTF-8 are skipped), added to `out`.
void addCodepoints(const std::string& utf8, std::set<uint32_t>& out);

// Printable ASCII, which covers the digits: numbers, names and versions the game formats.
void addPrintableAscii(std::set<uint32_t>& out);

}  // namespace assetgen::fonts
