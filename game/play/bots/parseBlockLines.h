#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/play/model/SBLOCKLINE.h"

// Reads a JSON array of line descriptions {"bars":[4 bools],"cells":[[kind,value] x5]}.
// On a bad document returns false, leaves `out` empty and says why in `error`.
bool parseBlockLines(std::string_view json, std::vector<SBLOCKLINE>& out, std::string& error);
