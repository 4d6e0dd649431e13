#pragma once

#include <string>
#include <string_view>

class GameManager;

// The progress document {"D":{...}}: the game manager's members, the item levels and the skins.
namespace progressDocument {

// The whole document as text, in the member order the file keeps.
[[nodiscard]] std::string write(const GameManager& manager);

// Applies a loaded document. Empty text and a document without "D" change nothing and succeed;
// text that is not JSON changes nothing and fails.
bool read(std::string_view text, GameManager& manager);

}  // namespace progressDocument
