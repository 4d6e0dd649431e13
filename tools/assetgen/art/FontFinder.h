#pragma once

#include <string>

namespace assetgen::art {

// The file of the installed face that best matches a fontconfig pattern such as
// "DejaVu Sans:bold"; empty (after one stderr line) when fontconfig finds no file at all.
std::string findFontFile(const std::string& pattern);

}  // namespace assetgen::art
