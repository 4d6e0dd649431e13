#pragma once

#include <map>
#include <string>
#include <string_view>

// The two text formats of the localization tables, parsed into a key -> text table (later
// entries replace earlier ones).

// A "Localized_xx" key-value file: lines of the form "key" = "value"; with LF line ends.
// Lines holding "/*", "//" or "*/" anywhere, lines without "=" and lines starting with "="
// are skipped; "\n" (backslash, n) in a value becomes a line feed; empty values are stored.
void parseLocalizedKeyValues(std::string_view content, std::map<std::string, std::string>& table);

// A CSV table whose first line names the columns (keys in column 0, one language per column).
// Takes the column headed `languageHeader` (may be null: no such column), falling back to
// the "English" column for rows that lack it; empty cells store nothing. A line with fewer
// than two fields (a blank line) ends the table.
void parseLocalizedCsv(std::string_view content, const char* languageHeader,
                       std::map<std::string, std::string>& table);
