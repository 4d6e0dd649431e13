#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/assetgen/text/Languages.h"

namespace assetgen::text {

// One key with its text in every language (index as in kLanguages). Texts are kept as written
// in the source: a line break is still the two characters backslash and n.
struct TextEntry {
    std::string key;
    std::array<std::string, kLanguageCount> values;
    int line = 0;  // where the key stands in the source, for messages
};

// The entries of one table file, in source order.
struct TextTable {
    std::string file;  // below resources/, e.g. "csv/Common.csv"
    std::vector<TextEntry> entries;
};

// Reads the hand-written translation source (format described at its top) and checks it: every
// key once, every language present and non-empty, format specifiers as in English, nothing the
// game's readers cannot carry. On failure returns false and says where in `error`.
bool parseTranslations(const std::string& source, std::vector<TextTable>& tables,
                       std::string& error);

}  // namespace assetgen::text
