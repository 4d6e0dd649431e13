#pragma once

#include <string>

#include "engine/text/Label.h"

namespace engine {
class Texture2D;
struct TTFConfig;
}  // namespace engine

// The two system fonts the screens write their texts in.
inline constexpr const char* SYSTEM_FONT_BOLD = "Helvetica-Bold";
inline constexpr const char* SYSTEM_FONT_REGULAR = "HelveticaNeue";

// The label every screen makes its texts with: the engine's label plus factories and one
// font-size setter.
class LabelEx : public engine::Label {
public:
    LabelEx() = default;
    LabelEx(engine::TextHAlignment h, engine::TextVAlignment v);

    static LabelEx* create();
    // Centred both ways, no dimensions. The flag is accepted for old callers and ignored.
    static LabelEx* createCenterSystemFont(const std::string& fontName, float size,
                                           const std::string& text, bool unused = false);
    static LabelEx* createWithSystemFont(const std::string& text, const std::string& fontName,
                                         float size, const engine::Size& dimensions = {},
                                         engine::TextHAlignment h = engine::TextHAlignment::LEFT,
                                         engine::TextVAlignment v = engine::TextVAlignment::TOP);
    static LabelEx* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                  const engine::Size& dimensions = {},
                                  engine::TextHAlignment h = engine::TextHAlignment::LEFT,
                                  engine::TextVAlignment v = engine::TextVAlignment::TOP);
    // Wraps at maxLineWidth when above 0.
    static LabelEx* createWithTTF(const engine::TTFConfig& ttfConfig, const std::string& text,
                                  engine::TextHAlignment h = engine::TextHAlignment::LEFT,
                                  int maxLineWidth = 0);
    // Null when the font cannot be loaded. The offset (pixels, right and down) places the
    // font's glyphs inside a larger picture.
    static LabelEx* createWithBMFont(const std::string& fontFile, const std::string& text,
                                     engine::TextHAlignment h = engine::TextHAlignment::LEFT,
                                     int maxLineWidth = 0,
                                     const engine::Vec2& imageOffset = engine::Vec2::ZERO);
    // Fixed-cell fonts, null when the picture or plist is unusable.
    static LabelEx* createWithCharMap(const std::string& plistFile);
    static LabelEx* createWithCharMap(engine::Texture2D* texture, int itemWidth, int itemHeight,
                                      int startChar);
    static LabelEx* createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                                      int startChar);

    // The rendering size: the system font size of a system-font label.
    void setFontSize(float size);
};
