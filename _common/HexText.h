#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Two lower-case hex digits per byte, no separators.
std::string hexEncode(const uint8_t* bytes, size_t size);
// Pairs of characters while two remain: 0-9, a-f, A-F take their value and any other
// character counts as 0; a single character left at the end (a file's line feed) is ignored.
std::vector<uint8_t> hexDecode(std::string_view text);
