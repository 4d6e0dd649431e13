#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontSource.h"

namespace engine {

// Maps a font name to the faces that draw it. "Helvetica-Bold" and other names with "Bold" ask
// for a bold weight, Helvetica and Arial names for the sans family; a path to a font file uses
// that file first. The sans family comes from the game's own subset faces when the resources
// carry them (fonts/fonts.txt), otherwise from fontconfig. Characters the first face lacks are
// drawn by the first face in fallback order that has them (DejaVu for Latin, Greek and
// Cyrillic, Noto Sans CJK for Chinese, Japanese and Korean here); a character none of the
// game's faces has (a name typed by another player) goes on to the system's faces.
class FontResolver {
public:
    static FontResolver& getInstance();

    // The system face for one character (the first candidate when none has it); null only
    // when fontconfig knows no font at all.
    [[nodiscard]] const FontSource* sourceFor(const std::string& fontName, uint32_t codepoint);
    // The face whose metrics set a label's line height.
    [[nodiscard]] const FontSource* primarySource(const std::string& fontName);
    // Whether the game's own faces draw `fontName`'s character, without asking the system.
    [[nodiscard]] bool gameFontsHave(const std::string& fontName, uint32_t codepoint);

    // Reads the faces again at the next text, after the search paths changed.
    void forgetFamilies();

    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

private:
    FontResolver();
    struct Candidate;
    struct Family;
    Family& familyFor(const std::string& fontName);
    bool startFontconfig();
    void addSystemFaces(Family& family, const std::string& fontName);

    std::map<std::string, std::unique_ptr<Family>> _families;
    bool _fontconfigStarted = false;
    bool _fontconfigFailed = false;
};

}  // namespace engine
