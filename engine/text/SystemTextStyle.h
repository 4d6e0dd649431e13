#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/text/TextHAlignment.h"
#include "engine/text/TextVAlignment.h"

namespace engine {

// How a system-font (or font-file) text is set. A dimensions width above 0 wraps lines to it
// and fixes the label's width; a height above 0 fixes its height (the text is aligned in it).
struct SystemTextStyle {
    std::string fontName = "HelveticaNeue";
    float fontSize = 12.f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

}  // namespace engine
