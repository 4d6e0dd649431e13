/*
 * Builds labels from system fonts, font files, character maps and bitmap fonts. The font file
 * variants end in createWithSystemFont(), which takes a file path in place of a font name, so both
 * kinds share one setup. The character map and bitmap font variants each run their own init
 * instead.
 */
#include "_common/ui/LabelEx.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/text/TTFConfig.h"
#include "engine/text/TextLayout.h"  // completes the label's layout member

LabelEx::LabelEx(engine::TextHAlignment h, engine::TextVAlignment v) {
    setAlignment(h, v);
}

LabelEx* LabelEx::create() {
    return engine::createWith<LabelEx>();
}

LabelEx* LabelEx::createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float size, const engine::Size& dimensions,
                                       engine::TextHAlignment h, engine::TextVAlignment v) {
    // Until autorelease() at the end this function is the label's sole owner, so a failed init
    // deletes it directly. Afterwards the caller keeps the label by adding it to a parent or
    // retaining it.
    auto* l = new LabelEx(h, v);
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->setSystemFontName(fontName);
    l->setSystemFontSize(size);
    l->setDimensions(dimensions.width, dimensions.height);
    // The text goes in last, so the font, size and box already apply to it.
    l->setString(text);
    l->autorelease();
    return l;
}

LabelEx* LabelEx::createCenterSystemFont(const std::string& fontName, float size,
                                         const std::string& text, bool) {
    // The empty box sets no width or height, so centring shows only between lines of different
    // width.
    return createWithSystemFont(text, fontName, size, {}, engine::TextHAlignment::CENTER,
                                engine::TextVAlignment::CENTER);
}

LabelEx* LabelEx::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const engine::Size& dimensions, engine::TextHAlignment h,
                                engine::TextVAlignment v) {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(fontFile);
    // A font file that is not found does not stop the label from being made: the name as given
    // goes on as the font name, so null comes only from a failed init.
    if (full.empty()) {
        engine::logError("label: font file %s not found; the label stays empty", fontFile.c_str());
        full = fontFile;
    }
    // A font file path works as the system font name.
    return createWithSystemFont(text, full, size, dimensions, h, v);
}

LabelEx* LabelEx::createWithTTF(const engine::TTFConfig& ttfConfig, const std::string& text,
                                engine::TextHAlignment h, int maxLineWidth) {
    // Only the path and the size are taken from the config. A line width of 0 or less sets no
    // limit.
    LabelEx* l = createWithTTF(text, ttfConfig.fontFilePath, ttfConfig.fontSize, {}, h);
    if (l && maxLineWidth > 0) l->setMaxLineWidth(static_cast<float>(maxLineWidth));
    return l;
}

namespace {}  // namespace

LabelEx* LabelEx::createWithCharMap(const std::string& plistFile) {
    return engine::createWith<LabelEx>([&](LabelEx* l) { return l->initWithCharMap(plistFile); });
}

LabelEx* LabelEx::createWithCharMap(engine::Texture2D* texture, int itemWidth, int itemHeight,
                                    int startChar) {
    return engine::createWith<LabelEx>(
        [&](LabelEx* l) { return l->initWithCharMap(texture, itemWidth, itemHeight, startChar); });
}

LabelEx* LabelEx::createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                                    int startChar) {
    return engine::createWith<LabelEx>([&](LabelEx* l) {
        return l->initWithCharMap(imageFile, itemWidth, itemHeight, startChar);
    });
}

LabelEx* LabelEx::createWithBMFont(const std::string& fontFile, const std::string& text,
                                   engine::TextHAlignment h, int maxLineWidth,
                                   const engine::Vec2& imageOffset) {
    LabelEx* l =
        engine::createWith<LabelEx>([&](LabelEx* made) { return made->initWithBMFont(fontFile); });
    // The font must be loaded before the offset, alignment, line width and text are set; if it
    // fails, the caller gets null.
    if (!l) return nullptr;
    l->setImageOffset(imageOffset);
    l->setAlignment(h);
    if (maxLineWidth > 0) l->setMaxLineWidth(static_cast<float>(maxLineWidth));
    l->setString(text);
    return l;
}

void LabelEx::setFontSize(float size) {
    setSystemFontSize(size);
}
