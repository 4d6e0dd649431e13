#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/Quad.h"
#include "engine/scene/Node.h"
#include "engine/text/SystemTextStyle.h"
#include "engine/text/TextHAlignment.h"
#include "engine/text/TextVAlignment.h"

namespace engine {

class BMFontConfiguration;
class DrawingCache;
class TextLayout;
class Texture2D;
struct TTFConfig;

// Text: with a system font (or a font file) shaped and drawn through FreeType and HarfBuzz, or
// with an AngelCode bitmap font. The content size is the measured text box (or the dimensions,
// when set) and is right as soon as a setter returns, with any renderer or none.
class Label : public Node {
public:
    Label();
    ~Label() override;

    // An empty system-font label.
    static Label* create();
    // A missing font gives an empty label and one log line.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    // A font file found through the search paths; missing gives an empty label and a log line.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    // The same from a font-file configuration, wrapping at maxLineWidth when above 0.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Null with one log line when the .fnt or a page picture is missing or malformed.
    // `imageOffset` (pixels, right and down) moves every glyph rectangle on its page, for a font
    // whose pictures sit inside a larger sheet.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    // Fixed-cell fonts: characters from `startChar` on, one per cell, row by row from the
    // picture's top-left. Null with one log line when the picture or the plist is unusable.
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight,
                                    int startChar);
    static Label* createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                                    int startChar);
    // A plist naming "textureFilename" (beside the plist), "itemWidth", "itemHeight" and
    // "firstChar".
    static Label* createWithCharMap(const std::string& plistFile);

    bool init() override;
    bool initWithBMFont(const std::string& fntFile);
    bool initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar);
    bool initWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                         int startChar);
    bool initWithCharMap(const std::string& plistFile);
    // Pixels, right and down, added to every bitmap glyph's place on its page.
    void setImageOffset(const Vec2& offset);
    [[nodiscard]] const Vec2& getImageOffset() const { return _imageOffset; }

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return _text; }

    void setSystemFontName(const std::string& font);
    [[nodiscard]] const std::string& getSystemFontName() const { return _style.fontName; }
    void setSystemFontSize(float size);
    [[nodiscard]] float getSystemFontSize() const { return _style.fontSize; }
    // Dimensions: a width above 0 wraps and fixes the width, a height above 0 fixes the height.
    void setDimensions(float width, float height);
    [[nodiscard]] const Size& getDimensions() const { return _style.dimensions; }
    void setWidth(float width) { setDimensions(width, _style.dimensions.height); }
    void setHeight(float height) { setDimensions(_style.dimensions.width, height); }
    // Wraps without fixing the width (bitmap fonts; for system fonts the same as setWidth).
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return _maxLineWidth; }
    void setAlignment(TextHAlignment h) { setAlignment(h, _style.vAlignment); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, _style.vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_style.hAlignment, v); }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return _style.hAlignment; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return _style.vAlignment; }

    // Multiplied with the node's colour and opacity.
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const { return _textColor; }
    // A copy of the text drawn first, offset (y up) and in the given colour; blur is not drawn.
    void enableShadow(const Color4B& color = Color4B{0, 0, 0, 128},
                      const Size& offset = Size(2.f, -2.f), int blurRadius = 0);
    // A rim of `width` units round every character, drawn as copies of the text under it, so
    // the text reads over any background. The copies are drawn once into a texture that is
    // shown while the text, its colours and its scale on the screen stay the same.
    void enableOutline(const Color4B& color, float width);
    // Turns off the shadow and the outline.
    void disableEffect();
    [[nodiscard]] bool isShadowEnabled() const { return _shadow; }
    [[nodiscard]] bool isOutlineEnabled() const { return _outlineWidth > 0.f; }
    // Extra space between bitmap-font characters.
    void setAdditionalKerning(float space);
    [[nodiscard]] float getAdditionalKerning() const { return _additionalKerning; }

    [[nodiscard]] int getStringNumLines() const { return _lineCount; }
    [[nodiscard]] bool isBitmapFont() const { return _bmFont != nullptr; }
    // True when a system-font character had no face and would show as a box.
    [[nodiscard]] bool hasMissingGlyphs() const { return _missingGlyphs; }
    // Family names of the faces a system-font label uses.
    [[nodiscard]] std::vector<std::string> getFontFamilies() const { return _families; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct PageQuads {
        Texture2D* texture = nullptr;  // one of _pages
        std::vector<Quad> quads;       // node space, white
    };

    void relayout();
    void layoutSystem();
    void layoutBitmap();
    void drawQuadsTinted(Renderer& renderer, const AffineTransform& transform, Vec2 offset,
                         Color4B color);
    // Shadow, outline and text, as drawn straight onto the target.
    void drawLayers(Renderer& renderer, const AffineTransform& transform, Color3B nodeColor,
                    uint8_t opacity);
    // Node space the layers may cover.
    [[nodiscard]] Rect layersBounds() const;
    void effectsChanged();

    std::string _text;
    SystemTextStyle _style;
    float _maxLineWidth = 0.f;
    Color4B _textColor{255, 255, 255, 255};
    bool _shadow = false;
    Color4B _shadowColor{0, 0, 0, 128};
    Size _shadowOffset{2.f, -2.f};
    Color4B _outlineColor{0, 0, 0, 255};
    float _outlineWidth = 0.f;
    float _additionalKerning = 0.f;
    Vec2 _imageOffset;
    int _lineCount = 0;
    bool _missingGlyphs = false;
    std::vector<std::string> _families;

    // System text: coverage rendered at draw time when the layout changed. Shared with the
    // texture, which draws it again after a context loss instead of keeping its pixels.
    std::shared_ptr<const TextLayout> _systemLayout;
    Texture2D* _systemTexture = nullptr;  // retained
    bool _textureDirty = true;

    // Outlined text drawn through a texture; made on first use.
    std::unique_ptr<DrawingCache> _effectCache;
    Color3B _cachedNodeColor{255, 255, 255};

    // Bitmap text.
    std::shared_ptr<const BMFontConfiguration> _bmFont;
    std::vector<Texture2D*> _pages;  // retained
    std::vector<PageQuads> _bitmapQuads;
};

}  // namespace engine
