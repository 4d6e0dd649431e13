#pragma once

#include <string>

namespace assetgen::text {

struct TextTable;

// The table as the game's CSV reader wants it: a header row "Key" plus the language column
// headers, one row per key, LF line ends, fields with commas in double quotes.
std::string writeLocalizedCsv(const TextTable& table);

// One field as written into a row (quoted only when it holds a comma).
std::string csvField(const std::string& value);

}  // namespace assetgen::text
