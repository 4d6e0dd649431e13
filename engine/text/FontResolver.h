#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontSource.h"

namespace engine {

// Maps a font name to the faces that draw it, through fontconfig. "Helvetica-Bold" and other
// names with "Bold" ask for a bold weight, Helvetica and Arial names for the sans family; a path
// to a font file uses that file first. Characters the first face lacks are drawn by the first
// face in fontconfig's fallback order that has them (DejaVu for Latin, Greek and Cyrillic, Noto
// Sans CJK for Chinese, Japanese and Korean here).
class FontResolver {
public:
    static FontResolver& getInstance();

    // The system face for one character (the first candidate when none has it); null only
    // when fontconfig knows no font at all.
    [[nodiscard]] const FontSource* sourceFor(const std::string& fontName, uint32_t codepoint);
    // The face whose metrics set a label's line height.
    [[nodiscard]] const FontSource* primarySource(const std::string& fontName);

    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

private:
    FontResolver();
    struct Candidate;
    struct Family;
    Family& familyFor(const std::string& fontName);

    std::map<std::string, std::unique_ptr<Family>> _families;
};

}  // namespace engine
