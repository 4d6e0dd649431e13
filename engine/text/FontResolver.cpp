/*
 * Finds font files for a font name by asking fontconfig for a sorted fallback list. The first
 * request for a name builds its list of candidates, with an explicit font file in front; later
 * requests reuse it. A character is matched against the candidates' character sets in order, and
 * the choice is remembered per name. Returned sources point into these lists, which do not change
 * once built, so they stay valid as long as the resolver.
 */
#include "engine/text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// Candidates are copied freely, so the character set is not freed here; the resolver's destructor
// does it once for each.
struct FontResolver::Candidate {
    FontSource source;
    FcCharSet* charset = nullptr;  // owned (a copy); null = covers everything (an explicit file)
};

// `chosen` holds positions in `candidates`, so that list must not be reordered once characters
// have been looked up.
struct FontResolver::Family {
    std::vector<Candidate> candidates;
    std::map<uint32_t, size_t> chosen;  // codepoint -> candidate, filled as text comes
};

namespace {

// Compares from the end and lowercases only the name, so "Title.TTF" counts as a file. A bare
// ".ttf" does not, as something must come before the extension.
bool isFontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e = ext;
        return name.size() > e.size() &&
               std::equal(e.rbegin(), e.rend(), name.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

// The generic request behind a platform font name.
FcPattern* patternFor(const std::string& name) {
    // The caller must destroy the pattern.
    FcPattern* p = FcPatternCreate();
    const bool bold =
        name.find("Bold") != std::string::npos || name.find("bold") != std::string::npos;
    std::string family = name;
    // The style suffix is cut off after its weight was read: "Helvetica-Bold" is bold with the
    // family Helvetica, which then becomes sans-serif. A name that starts with a dash leaves an
    // empty family and ends up the same way.
    const auto dash = family.find('-');
    if (dash != std::string::npos) family.resize(dash);
    if (family.empty() || family.rfind("Helvetica", 0) == 0 || family.rfind("Arial", 0) == 0) {
        family = "sans-serif";
    }
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (family != "sans-serif") {
        // A second choice, so that an unknown family still falls back to sans-serif fonts.
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    }
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must be done before the pattern is given to FcFontSort.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

}  // namespace

FontResolver& FontResolver::getInstance() {
    static FontResolver resolver;
    return resolver;
}

FontResolver::FontResolver() {
    if (!FcInit()) logError("fonts: fontconfig did not initialise; system fonts are missing");
}

FontResolver::~FontResolver() {
    for (auto& [name, family] : _families) {
        // The character sets must be released before FcFini shuts fontconfig down.
        for (Candidate& c : family->candidates) {
            if (c.charset) FcCharSetDestroy(c.charset);
        }
    }
    // Lets fontconfig free its caches too; nothing uses it after the resolver.
    FcFini();
}

// The result is stored even when it is empty, so an unresolvable name costs one search and one log
// line.
FontResolver::Family& FontResolver::familyFor(const std::string& fontName) {
    auto it = _families.find(fontName);
    if (it != _families.end()) return *it->second;
    auto family = std::make_unique<Family>();
    if (isFontFile(fontName)) family->candidates.push_back({{fontName, 0}, nullptr});
    // A file path says nothing about a family, so the fallbacks behind an explicit file are those
    // of a regular sans-serif.
    FcPattern* pattern = patternFor(isFontFile(fontName) ? std::string() : fontName);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new characters to those before them.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) {
                continue;
            }
            // The file name and character set belong to the font set, which is destroyed below, so
            // both are copied here.
            family->candidates.push_back(
                {{reinterpret_cast<const char*>(file), index}, FcCharSetCopy(charset)});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    if (family->candidates.empty()) logError("fonts: no font found for \"%s\"", fontName.c_str());
    return *_families.emplace(fontName, std::move(family)).first->second;
}

const FontSource* FontResolver::primarySource(const std::string& fontName) {
    Family& f = familyFor(fontName);
    return f.candidates.empty() ? nullptr : &f.candidates.front().source;
}

// With candidates for Latin and then Chinese, U+4E2D picks position 1. A character nobody has
// picks position 0, and that is remembered too.
const FontSource* FontResolver::sourceFor(const std::string& fontName, uint32_t codepoint) {
    Family& f = familyFor(fontName);
    if (f.candidates.empty()) return nullptr;
    auto hit = f.chosen.find(codepoint);
    if (hit != f.chosen.end()) return &f.candidates[hit->second].source;
    // An explicit file (no charset) is checked by the caller against its own face.
    size_t pick = 0;
    for (size_t i = 0; i < f.candidates.size(); ++i) {
        const Candidate& c = f.candidates[i];
        // An explicit file has no character set and is passed over here, so it is returned only
        // when no system font has the character.
        if (c.charset && FcCharSetHasChar(c.charset, codepoint)) {
            pick = i;
            break;
        }
    }
    f.chosen[codepoint] = pick;
    return &f.candidates[pick].source;
}

}  // namespace engine
