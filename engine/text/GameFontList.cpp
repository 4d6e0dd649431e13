/*
 * Turns the text of a font list into two ordered lists of full font paths, one per weight. A
 * missing or unreadable list gives an empty result rather than an error, and the order of names is
 * kept because it is the fallback order.
 */
#include "engine/text/GameFontList.h"

#include <sstream>

#include "engine/io/FileUtils.h"

namespace engine {

GameFontList GameFontList::parse(const std::string& text, const std::string& folder) {
    GameFontList list;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string weight;
        words >> weight;
        // Lines of the same weight add up: two "regular" lines extend one list in the order read.
        std::vector<std::string>* target = weight == "regular" ? &list.regular
                                           : weight == "bold"  ? &list.bold
                                                               : nullptr;
        if (!target) continue;
        std::string file;
        while (words >> file) {
            // A name reaching outside the fonts folder is not one the asset build writes.
            if (file.find('/') != std::string::npos || file == "..") continue;
            target->push_back(folder + file);
        }
    }
    return list;
}

GameFontList GameFontList::fromResources() {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename("fonts/fonts.txt");
    if (path.empty()) return {};
    const std::optional<std::string> text = files->getStringFromFile(path);
    if (!text) return {};
    // Cutting "fonts.txt" off keeps the slash: "/app/fonts/fonts.txt" gives "/app/fonts/".
    return parse(*text, path.substr(0, path.size() - std::string("fonts.txt").size()));
}

}  // namespace engine
