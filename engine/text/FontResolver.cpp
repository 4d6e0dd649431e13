/*
 * Chooses which font file draws a character for a requested font name. familyFor builds an ordered
 * candidate list once per name, and sourceFor takes the first candidate whose character set has
 * the codepoint, then remembers the choice. The game's own faces come first for sans-serif names;
 * the system's faces are found through fontconfig and appended only when there are no game faces
 * or a character is missing from them. Returned pointers refer to entries in these lists and last
 * until the families are forgotten.
 */
#include "engine/text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <deque>

#include "engine/base/Log.h"
#include "engine/text/GameFontList.h"

namespace engine {

// The struct frees nothing itself: forgetFamilies destroys the character set, so a candidate must
// not be dropped any other way.
struct FontResolver::Candidate {
    FontSource source;
    FcCharSet* charset = nullptr;  // owned (a copy); null = covers everything (an explicit file)
};

// Candidates are in order of preference and are only appended, which keeps the indexes in chosen
// and the count in gameFaces valid.
struct FontResolver::Family {
    std::deque<Candidate> candidates;   // a deque: sources handed out stay put as faces join
    std::map<uint32_t, size_t> chosen;  // codepoint -> candidate, filled as text comes
    size_t gameFaces = 0;               // leading candidates that are the game's own faces
    bool systemAdded = false;           // the system's faces follow the game's
};

namespace {

// Compares from the end and lowers only the name's letters, so "Title.TTF" matches but the
// extensions listed here must be lower case. A bare ".ttf" is not a file name.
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

bool isBold(const std::string& name) {
    return name.find("Bold") != std::string::npos || name.find("bold") != std::string::npos;
}

// Cuts the style after the first dash: "Roboto-Bold" gives "Roboto". Names starting with Helvetica
// or Arial, and those left empty, become "sans-serif", which is also what lets the game's fonts
// stand in for them.
std::string familyName(const std::string& name) {
    std::string family = name;
    const auto dash = family.find('-');
    if (dash != std::string::npos) family.resize(dash);
    if (family.empty() || family.rfind("Helvetica", 0) == 0 || family.rfind("Arial", 0) == 0) {
        family = "sans-serif";
    }
    return family;
}

// The generic request behind a platform font name.
FcPattern* patternFor(const std::string& name) {
    FcPattern* p = FcPatternCreate();
    const bool bold = isBold(name);
    const std::string family = familyName(name);
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (family != "sans-serif") {
        // A second choice, for when the named family is not installed.
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    }
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before the pattern is used for sorting. The caller destroys the
    // returned pattern.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// The characters a font file's first face maps, read from the file itself.
FcCharSet* charsetOfFile(const std::string& path) {
    int count = 0;
    FcPattern* p =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!p) return nullptr;
    FcCharSet* charset = nullptr;
    FcCharSet* copy = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) == FcResultMatch) {
        // The character set belongs to the pattern destroyed below, so the caller gets its own
        // copy, or null if the file cannot be read.
        copy = FcCharSetCopy(charset);
    }
    FcPatternDestroy(p);
    return copy;
}

}  // namespace

FontResolver& FontResolver::getInstance() {
    static FontResolver resolver;
    return resolver;
}

FontResolver::FontResolver() = default;

// Fontconfig's configuration and caches cost several megabytes; they load only when a text
// needs the system's faces.
bool FontResolver::startFontconfig() {
    // Both outcomes are remembered, so a failure is logged once and not tried again.
    if (_fontconfigStarted) return true;
    if (_fontconfigFailed) return false;
    if (!FcInit()) {
        logError("fonts: fontconfig did not initialise; system fonts are missing");
        _fontconfigFailed = true;
        return false;
    }
    _fontconfigStarted = true;
    return true;
}

// Every FontSource pointer handed out before this call is invalid afterwards.
void FontResolver::forgetFamilies() {
    for (auto& [name, family] : _families) {
        for (Candidate& c : family->candidates) {
            if (c.charset) FcCharSetDestroy(c.charset);
        }
    }
    _families.clear();
}

FontResolver::~FontResolver() {
    // The character sets must be given back before FcFini takes fontconfig down.
    forgetFamilies();
    // Lets fontconfig free its caches too; nothing uses it after the resolver.
    if (_fontconfigStarted) FcFini();
}

void FontResolver::addSystemFaces(Family& family, const std::string& fontName) {
    // Set before fontconfig starts, so that if it fails sourceFor does not ask again for this
    // family.
    family.systemAdded = true;
    if (!startFontconfig()) return;
    // A file name is no family name, so it is replaced by an empty one, which asks for regular
    // sans-serif.
    FcPattern* pattern = patternFor(isFontFile(fontName) ? std::string() : fontName);
    FcResult result = FcResultNoMatch;
    // Sorted best match first. FcFalse keeps the fonts that add no new characters to those before
    // them.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            // A font without a character set is skipped, because a null set marks an explicit
            // file.
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) {
                continue;
            }
            // The path and the character set belong to the font set destroyed below, so both are
            // copied.
            family.candidates.push_back(
                {{reinterpret_cast<const char*>(file), index}, FcCharSetCopy(charset)});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
}

FontResolver::Family& FontResolver::familyFor(const std::string& fontName) {
    auto it = _families.find(fontName);
    if (it != _families.end()) return *it->second;
    auto family = std::make_unique<Family>();
    if (isFontFile(fontName)) {
        // The file leads the list but does not count as a game face, so the system's faces are
        // added behind it straight away.
        family->candidates.push_back({{fontName, 0}, nullptr});
    } else if (familyName(fontName) == "sans-serif") {
        const GameFontList game = GameFontList::fromResources();
        for (const std::string& file : isBold(fontName) ? game.bold : game.regular) {
            FcCharSet* charset = charsetOfFile(file);
            if (!charset) {
                logError("fonts: cannot read the game's font %s", file.c_str());
                continue;
            }
            family->candidates.push_back({{file, 0}, charset});
        }
        family->gameFaces = family->candidates.size();
    }
    // With at least one readable game face, the system's faces wait until sourceFor misses a
    // character.
    if (family->gameFaces == 0) addSystemFaces(*family, fontName);
    if (family->candidates.empty()) logError("fonts: no font found for \"%s\"", fontName.c_str());
    // A family without candidates is stored too, so its message is logged once. The family lives
    // on the heap, so the reference stays valid as the map grows.
    return *_families.emplace(fontName, std::move(family)).first->second;
}

// The best candidate whatever the text: the explicit file, the first readable game face or the
// system's best match.
const FontSource* FontResolver::primarySource(const std::string& fontName) {
    Family& f = familyFor(fontName);
    return f.candidates.empty() ? nullptr : &f.candidates.front().source;
}

// Game faces are added only with a character set, so none is null here. Font files and names
// served by the system alone have no game faces and give false.
bool FontResolver::gameFontsHave(const std::string& fontName, uint32_t codepoint) {
    Family& f = familyFor(fontName);
    for (size_t i = 0; i < f.gameFaces; ++i) {
        if (FcCharSetHasChar(f.candidates[i].charset, codepoint)) return true;
    }
    return false;
}

const FontSource* FontResolver::sourceFor(const std::string& fontName, uint32_t codepoint) {
    Family& f = familyFor(fontName);
    if (f.candidates.empty()) return nullptr;
    auto hit = f.chosen.find(codepoint);
    if (hit != f.chosen.end()) return &f.candidates[hit->second].source;
    // An explicit file (no charset) is checked by the caller against its own face.
    auto firstHaving = [&](size_t from) {
        for (size_t i = from; i < f.candidates.size(); ++i) {
            const Candidate& c = f.candidates[i];
            if (c.charset && FcCharSetHasChar(c.charset, codepoint)) return i;
        }
        return f.candidates.size();
    };
    // With two game faces that both lack a character, the first search returns 2, the list's size.
    // The system's faces are then appended from index 2, and the second search starts there
    // because the first two have already failed.
    size_t pick = firstHaving(0);
    if (pick == f.candidates.size() && !f.systemAdded) {
        const size_t before = f.candidates.size();
        addSystemFaces(f, fontName);
        pick = firstHaving(before);
    }
    // When no face has the character, the first candidate is used. That choice is remembered as
    // well, so the search is not repeated.
    if (pick >= f.candidates.size()) pick = 0;
    f.chosen[codepoint] = pick;
    return &f.candidates[pick].source;
}

}  // namespace engine
