/*
 * Resolves a pattern to a font file by parsing it, filling in fontconfig's substitutions,
 * matching, and reading the path from the match. Both failure exits print one line and return an
 * empty string.
 */
#include "tools/assetgen/art/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace assetgen::art {

std::string findFontFile(const std::string& pattern) {
    std::string file;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (query == nullptr) {
        std::fprintf(stderr, "assetgen: bad font pattern \"%s\"\n", pattern.c_str());
        return file;
    }
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // `path` points into `match`, so it is copied before that pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(query);
    if (file.empty()) std::fprintf(stderr, "assetgen: no font file for \"%s\"\n", pattern.c_str());
    return file;
}

}  // namespace assetgen::art
