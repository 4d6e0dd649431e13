/*
 * Scans a text for printf conversions from left to right.
 */
#include "tools/assetgen/text/FormatPlaceholders.h"

#include <cstring>

namespace assetgen::text {

std::vector<std::string> formatSpecifiers(const std::string& text, bool* stray) {
    std::vector<std::string> found;
    if (stray) *stray = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ #0123456789.*hlLqjzt", text[j]) != nullptr) ++j;
        if (j >= text.size() || std::strchr("diouxXfFeEgGaAcsp%", text[j]) == nullptr) {
            if (stray) *stray = true;
            continue;
        }
        ++j;
        if (text[j - 1] != '%') found.push_back(text.substr(i, j - i));
        // The loop's ++i then moves past the conversion. In "%02d" at index 0, j ends at 4, four
        // characters are stored and i becomes 3, so scanning resumes at 4.
        i = j - 1;
    }
    return found;
}

}  // namespace assetgen::text
