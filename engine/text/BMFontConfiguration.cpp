/*
 * Turns bitmap font descriptions into lookup tables for text layout: glyph rectangles by code
 * point, kerning by character pair and page names by id. Loading resolves the path, then answers
 * from a cache or reads the file and hands its text to the parser, which splits it into tagged
 * lines and stores each by its tag. Checks that span several lines wait until the last one is
 * read, since a page may be declared after the glyphs that use it. A grid font has no text to
 * parse; its table is computed from the cell size.
 */
#include "engine/text/BMFontConfiguration.h"

#include <charconv>
#include <map>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// One "tag key=value key="quoted value"" line.
struct Line {
    // Tag and fields are views into the text being parsed, so a Line must not outlive it; values
    // that are kept are copied out.
    std::string_view tag;
    std::map<std::string_view, std::string_view> fields;

    // True only when the whole value is a number that fits an int. A missing key leaves `out` as
    // it was, so callers preset a default and ignore the result for optional fields. With "12px"
    // the answer is false although `out` already holds 12.
    bool integer(std::string_view key, int& out) const {
        auto it = fields.find(key);
        if (it == fields.end()) return false;
        const std::string_view v = it->second;
        const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
        return r.ec == std::errc() && r.ptr == v.data() + v.size();
    }
};

// Moves one index through the line, so each character is looked at about once. `page id=0 file="a
// b.png"` gives the tag page, id 0 and the file a b.png, spaces included. A blank line succeeds
// with an empty tag; a word without '=' after the tag or an unclosed quote fails.
bool parseLine(std::string_view s, Line& line) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    };
    skipSpace();
    const size_t tagStart = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
    line.tag = s.substr(tagStart, i - tagStart);
    while (true) {
        skipSpace();
        if (i >= s.size()) return true;
        const size_t keyStart = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ') ++i;
        if (i >= s.size() || s[i] != '=') return false;
        const std::string_view key = s.substr(keyStart, i - keyStart);
        ++i;
        std::string_view value;
        if (i < s.size() && s[i] == '"') {
            const size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const size_t vStart = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
            value = s.substr(vStart, i - vStart);
        }
        // A key repeated on the line keeps its last value.
        line.fields[key] = value;
    }
}

}  // namespace

// Any failure returns null and drops the half-filled configuration, so a caller never gets a
// partial font. Lines with a tag not handled here are passed over.
std::shared_ptr<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text,
                                                                const std::string& source) {
    auto cfg = std::make_shared<BMFontConfiguration>();
    bool haveCommon = false;
    size_t lineNo = 0;
    auto fail = [&](const char* why) {
        logError("bmfont: %s line %zu: %s", source.c_str(), lineNo, why);
        return nullptr;
    };
    size_t pos = 0;
    // The last line needs no newline: in a text of 5 characters without one, `end` is 5, `pos`
    // becomes 6 and the loop stops after that line.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        Line line;
        if (!parseLine(raw, line)) return fail("malformed key=value pairs");
        if (line.tag.empty()) continue;
        if (line.tag == "info") {
            line.integer("size", cfg->_fontSize);
            if (cfg->_fontSize < 0) cfg->_fontSize = -cfg->_fontSize;  // negative = match height
        } else if (line.tag == "common") {
            if (!line.integer("lineHeight", cfg->_lineHeight) || cfg->_lineHeight <= 0) {
                return fail("common needs a positive lineHeight");
            }
            // Without a readable base, the baseline is put at the bottom of the line.
            if (!line.integer("base", cfg->_base)) cfg->_base = cfg->_lineHeight;
            line.integer("scaleW", cfg->_scaleW);
            line.integer("scaleH", cfg->_scaleH);
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = -1;
            auto file = line.fields.find("file");
            if (!line.integer("id", id) || id < 0 || id > 255 || file == line.fields.end() ||
                file->second.empty()) {
                return fail("page needs an id and a file");
            }
            // Pages may come in any order. If id 2 comes first the list grows to three, and slots
            // 0 and 1 stay empty until their own lines fill them.
            if (cfg->_pages.size() <= static_cast<size_t>(id)) cfg->_pages.resize(id + 1);
            cfg->_pages[static_cast<size_t>(id)] = std::string(file->second);
        } else if (line.tag == "char") {
            int id = -1;
            Glyph g;
            if (!line.integer("id", id) || id < 0 || !line.integer("x", g.x) ||
                !line.integer("y", g.y) || !line.integer("width", g.width) ||
                !line.integer("height", g.height) || !line.integer("xadvance", g.xAdvance)) {
                return fail("char needs id, x, y, width, height and xadvance");
            }
            line.integer("xoffset", g.xOffset);
            line.integer("yoffset", g.yOffset);
            line.integer("page", g.page);
            if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.page < 0) {
                return fail("char with a negative rectangle or page");
            }
            // A later line for the same character replaces the earlier glyph.
            cfg->_glyphs[static_cast<uint32_t>(id)] = g;
        } else if (line.tag == "kerning") {
            int first = -1, second = -1, amount = 0;
            if (!line.integer("first", first) || !line.integer("second", second) ||
                !line.integer("amount", amount) || first < 0 || second < 0) {
                return fail("kerning needs first, second and amount");
            }
            // Both characters share one 64-bit key, the first in the upper half: 65 and 86 give 65
            // * 2^32 + 86. The order matters, so 86 followed by 65 is a different pair. kerning()
            // builds its key the same way.
            cfg->_kernings[(static_cast<uint64_t>(first) << 32) | static_cast<uint32_t>(second)] =
                amount;
        }
    }
    if (!haveCommon) return fail("no common line");
    if (cfg->_pages.empty()) return fail("no page");
    // An empty name marks an id that no line declared, since page lines with an empty file were
    // refused above.
    for (const auto& p : cfg->_pages) {
        if (p.empty()) return fail("page ids have a gap");
    }
    // From here on a glyph's page is a valid index into the page list, which the label relies on
    // when it picks a texture.
    for (const auto& [id, g] : cfg->_glyphs) {
        if (static_cast<size_t>(g.page) >= cfg->_pages.size())
            return fail("char on a missing page");
    }
    return cfg;
}

// Only whole cells count. A 100x50 picture with 16x16 cells has 6 columns and 3 rows, so 18
// characters; the last 4 columns and 2 rows of pixels are ignored. Cell 7 lies at x 16, y 16 and,
// with a start character of 32, draws character 39.
std::shared_ptr<BMFontConfiguration> BMFontConfiguration::charMap(int pageWidth, int pageHeight,
                                                                  int itemWidth, int itemHeight,
                                                                  uint32_t startChar) {
    if (itemWidth <= 0 || itemHeight <= 0 || pageWidth < itemWidth || pageHeight < itemHeight) {
        logError("charmap: cells of %dx%d do not fit a %dx%d picture", itemWidth, itemHeight,
                 pageWidth, pageHeight);
        return nullptr;
    }
    auto cfg = std::make_shared<BMFontConfiguration>();
    cfg->_lineHeight = itemHeight;
    cfg->_base = itemHeight;
    cfg->_fontSize = itemHeight;
    cfg->_scaleW = pageWidth;
    cfg->_scaleH = pageHeight;
    // One unnamed page makes page 0, the default of each glyph, a valid index. The label supplies
    // the picture itself, so the name is not used to load anything.
    cfg->_pages = {std::string()};
    const int columns = pageWidth / itemWidth;
    const int rows = pageHeight / itemHeight;
    for (int i = 0; i < columns * rows; ++i) {
        Glyph g;
        g.x = (i % columns) * itemWidth;
        g.y = (i / columns) * itemHeight;
        g.width = itemWidth;
        g.height = itemHeight;
        g.xAdvance = itemWidth;
        cfg->_glyphs[startChar + static_cast<uint32_t>(i)] = g;
    }
    return cfg;
}

// Cached fonts are held until the program ends, so labels with the same file share one read-only
// configuration. A changed file is not read again.
std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fntFile) {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> cache;
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(fntFile);
    if (full.empty()) {
        logError("bmfont: %s not found", fntFile.c_str());
        return nullptr;
    }
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    const auto text = files->getStringFromFile(full);
    if (!text) {
        logError("bmfont: cannot read %s", full.c_str());
        return nullptr;
    }
    std::shared_ptr<const BMFontConfiguration> cfg = parse(*text, fntFile);
    // Failures are not cached, so a later call tries the file again and logs again.
    if (cfg) cache[full] = cfg;
    return cfg;
}

// The pointer leads into this configuration's table and is valid only as long as the configuration
// lives. Null means the font has no such character.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// Gives the change to the first character's advance when the second follows it; 0 for a pair the
// font does not list.
int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    if (_kernings.empty()) return 0;
    auto it = _kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
