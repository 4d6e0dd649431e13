/*
 * Registers the generator that turns the translation source into the game's text files. It reads
 * strings.txt whole, parses it into tables, then writes one CSV per table and one key-value file
 * per language.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/text/KeyValueFileWriter.h"
#include "tools/assetgen/text/LocalizedCsvWriter.h"
#include "tools/assetgen/text/TranslationTable.h"

namespace assetgen::text {
namespace {

bool writeFile(const std::filesystem::path& file, const std::string& content) {
    std::error_code ec;
    // The error code is not looked at here: without the folder the open below fails and is
    // reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeTextTables(const Context& ctx) {
    const auto source = ctx.dataDir / "text" / "strings.txt";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", source.c_str());
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();

    std::vector<TextTable> tables;
    std::string error;
    // Parsing finishes before the first write, so a bad source leaves earlier output untouched. An
    // empty source fails here too, with "no tables".
    if (!parseTranslations(content.str(), tables, error)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", source.c_str(), error.c_str());
        return false;
    }
    bool ok = true;
    for (const auto& table : tables)
        ok = writeFile(ctx.outDir / table.file, writeLocalizedCsv(table)) && ok;
    for (size_t i = 0; i < kLanguageCount; ++i) {
        // Each of these files merges all tables, which works because the parser accepts a key only
        // once across the whole source.
        const std::string name = "Localized_" + std::string(kLanguages[i].iso);
        ok = writeFile(ctx.outDir / name, writeKeyValueFile(tables, i)) && ok;
    }
    return ok;
}

const GeneratorRegistrar registrar("text_tables", writeTextTables);

}  // namespace
}  // namespace assetgen::text
