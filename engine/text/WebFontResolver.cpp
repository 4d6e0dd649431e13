// The browser's FontResolver: no fontconfig there, so only the game's own subset faces, which
// the page carries in its resources (fonts/fonts.txt, in the desktop's fallback order).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/text/FontResolver.h"
#include "engine/text/GameFontList.h"

namespace engine {

struct FontResolver::Candidate {
    FontSource source;
    FT_Face face = nullptr;  // for the coverage; null = covers everything (an explicit file)
};

struct FontResolver::Family {
    std::vector<Candidate> candidates;
    // Remembers, per code point, the index into candidates that sourceFor picked. The indices stay
    // right because the list is not changed once familyFor has built it.
    std::map<uint32_t, size_t> chosen;
};

namespace {

// Null when FreeType failed to start; familyFor then opens no face.
FT_Library g_library = nullptr;


bool isFontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e = ext;
        // The strict size test rejects a bare ".ttf". The match runs backwards from the last
        // character and lower-cases only the name's side, so "A.TTF" passes while the extensions
        // passed in must be lower case.
        return name.size() > e.size() &&
               std::equal(e.rbegin(), e.rend(), name.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

}  // namespace

FontResolver& FontResolver::getInstance() {
    static FontResolver resolver;
    return resolver;
}

FontResolver::FontResolver() {
    if (FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        logError("fonts: FreeType did not initialise; text is missing");
    }
}

FontResolver::~FontResolver() {
    for (auto& [name, family] : _families) {
        for (Candidate& c : family->candidates) {
            // Faces go before the library, since FT_Done_FreeType destroys the faces still open in
            // it.
            if (c.face) FT_Done_Face(c.face);
        }
    }
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

FontResolver::Family& FontResolver::familyFor(const std::string& fontName) {
    auto it = _families.find(fontName);
    if (it != _families.end()) return *it->second;
    auto family = std::make_unique<Family>();
    // A font named by file goes first, so primarySource returns it ahead of the page's faces. It
    // is not opened here.
    if (isFontFile(fontName)) family->candidates.push_back({{fontName, 0}, nullptr});
    const bool bold =
        fontName.find("Bold") != std::string::npos || fontName.find("bold") != std::string::npos;
    static const GameFontList list = GameFontList::fromResources();
    // The list is read once and shared by all names. A bold name falls back to the regular faces
    // when there are no bold ones.
    for (const std::string& path : bold && !list.bold.empty() ? list.bold : list.regular) {
        FT_Face face = nullptr;
        if (!g_library || FT_New_Face(g_library, path.c_str(), 0, &face) != 0) {
            logError("fonts: the page's font %s is missing", path.c_str());
            continue;
        }
        family->candidates.push_back({{path, 0}, face});
    }
    if (family->candidates.empty()) logError("fonts: no font found for \"%s\"", fontName.c_str());
    // A family without candidates is stored too, so its failure is logged once per name. Holding
    // families by pointer keeps references to them valid as the map grows.
    return *_families.emplace(fontName, std::move(family)).first->second;
}

const FontSource* FontResolver::primarySource(const std::string& fontName) {
    Family& f = familyFor(fontName);
    return f.candidates.empty() ? nullptr : &f.candidates.front().source;
}

const FontSource* FontResolver::sourceFor(const std::string& fontName, uint32_t codepoint) {
    Family& f = familyFor(fontName);
    if (f.candidates.empty()) return nullptr;
    auto hit = f.chosen.find(codepoint);
    if (hit != f.chosen.end()) return &f.candidates[hit->second].source;
    // Stays 0 when no opened face has the glyph, which gives the first candidate. If only the
    // third of three faces maps the code point, pick becomes 2.
    size_t pick = 0;
    for (size_t i = 0; i < f.candidates.size(); ++i) {
        const Candidate& c = f.candidates[i];
        if (c.face && FT_Get_Char_Index(c.face, codepoint) != 0) {
            pick = i;
            break;
        }
    }
    f.chosen[codepoint] = pick;
    return &f.candidates[pick].source;
}

}  // namespace engine
