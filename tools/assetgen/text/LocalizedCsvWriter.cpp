#include "tools/assetgen/text/LocalizedCsvWriter.h"

#include "tools/assetgen/text/TranslationTable.h"

namespace assetgen::text {

std::string csvField(const std::string& value) {
    // The reader has no escape for a quote inside a field; the translation source rejects them,
    // so wrapping in quotes is all a comma needs.
    if (value.find(',') == std::string::npos) return value;
    return "\"" + value + "\"";
}

std::string writeLocalizedCsv(const TextTable& table) {
    std::string out = "Key";
    for (const auto& lang : kLanguages) {
        out += ',';
        out += lang.csvHeader;
    }
    out += '\n';
    for (const auto& entry : table.entries) {
        out += csvField(entry.key);
        for (const auto& value : entry.values) {
            out += ',';
            out += csvField(value);
        }
        out += '\n';
    }
    return out;
}

}  // namespace assetgen::text
