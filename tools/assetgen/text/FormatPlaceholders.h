#pragma once

#include <string>
#include <vector>

namespace assetgen::text {

// The printf conversions of a text that take an argument, in order ("%02d", "%.1f", ...), so
// translations can be checked against the English text. A literal "%%" takes none and is left
// out; a lone "%" that starts no conversion sets `stray`.
std::vector<std::string> formatSpecifiers(const std::string& text, bool* stray = nullptr);

}  // namespace assetgen::text
