/*
 * Joins the entries of all tables into one key-value text for a single language.
 */
#include "tools/assetgen/text/KeyValueFileWriter.h"

#include "tools/assetgen/text/TranslationTable.h"

namespace assetgen::text {
namespace {

bool readerSkips(const std::string& line) {
    return line.find("//") != std::string::npos || line.find("/*") != std::string::npos ||
           line.find("*/") != std::string::npos;
}

}  // namespace

std::string writeKeyValueFile(const std::vector<TextTable>& tables, size_t languageIndex) {
    std::string out;
    for (const auto& table : tables) {
        for (const auto& entry : table.entries) {
            // at() throws when languageIndex is not below kLanguageCount.
            const std::string line =
                "\"" + entry.key + "\" = \"" + entry.values.at(languageIndex) + "\";";
            if (readerSkips(line)) continue;
            out += line;
            out += '\n';
        }
    }
    return out;
}

}  // namespace assetgen::text
