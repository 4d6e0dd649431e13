#pragma once

#include <string>
#include <vector>

namespace assetgen::text {

// The printf conversions of a text in order ("%02d", "%.1f", "%%", ...), so translations can be
// checked against the English text.
std::vector<std::string> formatSpecifiers(const std::string& text);

}  // namespace assetgen::text
