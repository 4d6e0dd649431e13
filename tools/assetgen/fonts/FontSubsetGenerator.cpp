// Writes fonts/: the system faces the game's labels fall back through, each cut down to the
// characters the game's texts use, and fonts.txt naming them per weight in fallback order. The
// faces and their order are the ones the engine's font lookup would take from the system, so a
// label looks the same drawn from the subsets.
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <hb.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/fonts/GameCodepoints.h"

namespace assetgen::fonts {
namespace {

struct SystemFace {
    std::string file;
    int index = 0;
    std::string postscriptName;
    FcCharSet* charset = nullptr;  // owned by the font set it came from
};

struct Weight {
    const char* name;  // as in fonts.txt
    int fcWeight;
};

constexpr Weight kWeights[] = {{"regular", FC_WEIGHT_REGULAR}, {"bold", FC_WEIGHT_BOLD}};

bool readFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The characters of the translation tables (the whole source, notes included, which costs a few
// glyphs and misses nothing), of the texts the code writes itself, and printable ASCII.
bool gameCodepoints(const Context& ctx, std::set<uint32_t>& out) {
    for (const auto& file :
         {ctx.dataDir / "text" / "strings.txt", ctx.dataDir / "fonts" / "code_texts.txt"}) {
        std::string text;
        if (!readFile(file, text)) return false;
        addCodepoints(text, out);
    }
    addPrintableAscii(out);
    out.erase('\n');
    return true;
}

// The same request the engine makes for the sans family of one weight. The language is fixed so
// that the build does not depend on the locale it runs in.
FcFontSet* sortedFaces(int weight) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(p, FC_WEIGHT, weight);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("en"));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, p, FcFalse, nullptr, &result);
    FcPatternDestroy(p);
    return set;
}

std::vector<SystemFace> facesOf(FcFontSet* set) {
    std::vector<SystemFace> faces;
    for (int i = 0; set && i < set->nfont; ++i) {
        SystemFace f;
        FcChar8* file = nullptr;
        FcChar8* ps = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &f.charset) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &f.index);
        f.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &ps) == FcResultMatch) {
            f.postscriptName = reinterpret_cast<const char*>(ps);
        }
        faces.push_back(std::move(f));
    }
    return faces;
}

// Cuts one face down to `codepoints` and writes it; returns the file name written, empty on
// failure.
std::string writeSubset(const SystemFace& face, const std::set<uint32_t>& codepoints,
                        const std::filesystem::path& dir, const std::string& fallbackName) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(face.file.c_str());
    if (!blob) {
        std::fprintf(stderr, "assetgen: cannot read font %s\n", face.file.c_str());
        return {};
    }
    hb_face_t* source = hb_face_create(blob, static_cast<unsigned>(face.index));
    hb_blob_destroy(blob);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    std::string written;
    if (input) {
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        for (uint32_t cp : codepoints) hb_set_add(unicodes, cp);
        if (hb_face_t* subset = hb_subset_or_fail(source, input)) {
            hb_blob_t* out = hb_face_reference_blob(subset);
            hb_blob_t* cff = hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' '));
            const bool isCff = hb_blob_get_length(cff) > 0;
            hb_blob_destroy(cff);
            const std::string name =
                (face.postscriptName.empty() ? fallbackName : face.postscriptName) +
                (isCff ? ".otf" : ".ttf");
            unsigned length = 0;
            const char* data = hb_blob_get_data(out, &length);
            std::ofstream file(dir / name, std::ios::binary | std::ios::trunc);
            file.write(data, length);
            if (file && length > 0) {
                written = name;
            } else {
                std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / name).c_str());
            }
            hb_blob_destroy(out);
            hb_face_destroy(subset);
        } else {
            std::fprintf(stderr, "assetgen: cannot subset %s\n", face.file.c_str());
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(source);
    return written;
}

bool writeSubsetFonts(const Context& ctx) {
    std::set<uint32_t> wanted;
    if (!gameCodepoints(ctx, wanted)) return false;
    if (!FcInit()) {
        std::fprintf(stderr, "assetgen: fontconfig did not initialise\n");
        return false;
    }
    const auto dir = ctx.outDir / "fonts";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string manifest =
        "# The game's faces cut down to its texts: per weight, the files in fallback order.\n";
    bool ok = true;
    for (const Weight& weight : kWeights) {
        FcFontSet* set = sortedFaces(weight.fcWeight);
        const std::vector<SystemFace> faces = facesOf(set);
        if (faces.empty()) {
            std::fprintf(stderr, "assetgen: no %s sans face installed\n", weight.name);
            ok = false;
        }
        // A face is kept when it sets the line height (the first) or is the first to hold one of
        // the wanted characters; it keeps every wanted character it has, since the engine stays
        // in a face for the spaces and digits after its own script.
        std::vector<bool> keep(faces.size(), false);
        if (!faces.empty()) keep[0] = true;
        for (uint32_t cp : wanted) {
            bool found = false;
            for (size_t i = 0; i < faces.size() && !found; ++i) {
                if (FcCharSetHasChar(faces[i].charset, cp)) {
                    keep[i] = true;
                    found = true;
                }
            }
            if (!found && !faces.empty()) {
                std::fprintf(stderr, "assetgen: no installed face has U+%04X\n", cp);
                ok = false;
            }
        }
        manifest += weight.name;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (!keep[i]) continue;
            std::set<uint32_t> own;
            for (uint32_t cp : wanted) {
                if (FcCharSetHasChar(faces[i].charset, cp)) own.insert(cp);
            }
            const std::string name =
                writeSubset(faces[i], own, dir, std::string(weight.name) + std::to_string(i));
            if (name.empty()) {
                ok = false;
                continue;
            }
            manifest += " " + name;
        }
        manifest += "\n";
        if (set) FcFontSetDestroy(set);
    }
    std::ofstream out(dir / "fonts.txt", std::ios::binary | std::ios::trunc);
    out << manifest;
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / "fonts.txt").c_str());
        ok = false;
    }
    return ok;
}

const GeneratorRegistrar registrar("fonts", writeSubsetFonts);

}  // namespace
}  // namespace assetgen::fonts
