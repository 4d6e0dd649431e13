#pragma once

#include <string>
#include <vector>

namespace engine {

// The game's own faces as the asset build lists them in fonts/fonts.txt: one line per weight,
// "regular" or "bold" and then the font files in fallback order ("#" starts a note).
struct GameFontList {
    std::vector<std::string> regular;  // full paths
    std::vector<std::string> bold;

    [[nodiscard]] bool empty() const { return regular.empty() && bold.empty(); }

    // Reads the list's text; file names are taken relative to `folder`. Unknown weights and
    // malformed lines are skipped.
    [[nodiscard]] static GameFontList parse(const std::string& text, const std::string& folder);
    // The list found through the search paths; empty when the resources carry none.
    [[nodiscard]] static GameFontList fromResources();
};

}  // namespace engine
