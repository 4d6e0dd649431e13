#pragma once

#include <string>
#include <vector>

namespace assetgen::text {

struct TextTable;

// The per-language key-value file ("Localized_<iso>") for language `languageIndex`: lines of the
// form "KEY" = "TEXT"; with LF ends. Entries whose text the reader would drop (it ignores every
// line holding //, /* or */) are left out; the CSV tables still carry them.
std::string writeKeyValueFile(const std::vector<TextTable>& tables, size_t languageIndex);

}  // namespace assetgen::text
