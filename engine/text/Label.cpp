/*
 * Lays out text at once when a setter changes it and leaves the drawing of pixels to the next
 * draw. A change of text, font or box goes through relayout, which takes the bitmap path when a
 * bitmap font is set and the system path otherwise; both set the content size. The laid-out text
 * is kept white, so colours are applied while drawing and a colour change needs no new layout. One
 * draw stacks shadow, outline copies and text, and an opaque outlined label keeps that stack in a
 * cache that each change of layout or colour must invalidate.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/TTFConfig.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// The text's coverage as the alpha of white pixels, which the draw tints.
std::vector<uint8_t> whiteWithCoverage(const TextLayout& layout, int& width, int& height) {
    const std::vector<uint8_t> alpha = layout.rasterize(width, height);
    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    // Every byte starts at 255, so only the fourth of each pixel is written: the alpha of pixel 2
    // lands in byte 11.
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    return rgba;
}

}  // namespace

Label::Label() = default;

Label::~Label() {
    // The label holds one reference on its system texture and one on each bitmap page, and gives
    // them back here. The layout is shared, so it lives on if the texture's pixel source still
    // holds it.
    if (_systemTexture) _systemTexture->release();
    for (Texture2D* t : _pages) t->release();
}

Label* Label::create() {
    return createWith<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createWith<Label>([&](Label* l) {
        if (!l->init()) return false;
        // The fields are set directly, not through the setters, so that the text is laid out once
        // instead of after every value.
        l->_style.fontName = font;
        l->_style.fontSize = size;
        l->_style.dimensions = dimensions;
        l->_style.hAlignment = h;
        l->_style.vAlignment = v;
        l->_text = text;
        l->relayout();
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (full.empty()) {
        logError("label: font file %s not found; the label stays empty", fontFile.c_str());
        full = fontFile;  // kept so the layout reports it as missing
    }
    return createWithSystemFont(text, full, size, dimensions, h, v);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h,
                            int maxLineWidth) {
    Label* l = createWithTTF(text, config.fontFilePath, config.fontSize, Size::ZERO, h);
    // The wrap width is applied after creation, so a positive value lays the text out a second
    // time; 0 or less leaves the lines unwrapped.
    if (l && maxLineWidth > 0) l->setMaxLineWidth(static_cast<float>(maxLineWidth));
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment h, int maxLineWidth, const Vec2& imageOffset) {
    return createWith<Label>([&](Label* l) {
        if (!l->initWithBMFont(fntFile)) return false;
        l->_imageOffset = imageOffset;
        l->_style.hAlignment = h;
        // A negative width becomes 0, which means no wrapping. All fields must be in place before
        // relayout, since initWithBMFont loads the font but does not lay out.
        l->_maxLineWidth = static_cast<float>(std::max(0, maxLineWidth));
        l->_text = text;
        l->relayout();
        return true;
    });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// Loads the configuration and all its pages before touching the label's own font, so a failure on
// the way leaves the former pages and font in place. Page files are looked up beside the .fnt:
// "ui/score.fnt" with page "score.png" asks for "ui/score.png". The order of the pages matters,
// because a glyph names its page by index into this list.
bool Label::initWithBMFont(const std::string& fntFile) {
    if (!init()) return false;
    auto cfg = BMFontConfiguration::load(fntFile);
    if (!cfg) return false;
    const auto slash = fntFile.find_last_of('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    std::vector<Texture2D*> pages;
    for (const std::string& page : cfg->getPageFiles()) {
        Texture2D* tex = TextureCache::getInstance().addImage(dir + page);
        if (!tex) {
            logError("label: bitmap font %s lacks its page %s", fntFile.c_str(), page.c_str());
            return false;
        }
        pages.push_back(tex);
    }
    // The new pages are retained before the old ones are released, because a picture may be in
    // both lists and must not lose its last reference in between. Retaining waits until every page
    // has loaded, so the early returns have nothing to undo.
    for (Texture2D* t : pages) t->retain();
    for (Texture2D* t : _pages) t->release();
    _pages = std::move(pages);
    _bmFont = std::move(cfg);
    return true;
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    return createWith<Label>(
        [&](Label* l) { return l->initWithCharMap(texture, itemWidth, itemHeight, startChar); });
}

Label* Label::createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                                int startChar) {
    return createWith<Label>(
        [&](Label* l) { return l->initWithCharMap(imageFile, itemWidth, itemHeight, startChar); });
}

Label* Label::createWithCharMap(const std::string& plistFile) {
    return createWith<Label>([&](Label* l) { return l->initWithCharMap(plistFile); });
}

// The other char map versions end here. The picture's pixel size and the cell size give a
// configuration that is then used like any bitmap font with a single page. Unlike initWithBMFont,
// this lays the text out itself.
bool Label::initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    if (!init()) return false;
    if (!texture || startChar < 0) {
        logError("label: a char map needs a picture and a start character of 0 or more");
        return false;
    }
    auto cfg =
        BMFontConfiguration::charMap(texture->getPixelsWide(), texture->getPixelsHigh(), itemWidth,
                                     itemHeight, static_cast<uint32_t>(startChar));
    if (!cfg) return false;
    // Retain comes before release because the new picture may be the very one the label already
    // holds.
    texture->retain();
    for (Texture2D* t : _pages) t->release();
    _pages = {texture};
    _bmFont = std::move(cfg);
    relayout();
    return true;
}

bool Label::initWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight,
                            int startChar) {
    Texture2D* tex = TextureCache::getInstance().addImage(imageFile);
    if (!tex) {
        logError("label: char map picture %s cannot be loaded", imageFile.c_str());
        return false;
    }
    return initWithCharMap(tex, itemWidth, itemHeight, startChar);
}

bool Label::initWithCharMap(const std::string& plistFile) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // A plist that is not found becomes an empty Value, which has none of the four keys and so
    // ends in the same error as an incomplete one.
    const Value dict = full.empty() ? Value() : PlistReader::readFile(full);
    const Value* texture = dict.find("textureFilename");
    const Value* width = dict.find("itemWidth");
    const Value* height = dict.find("itemHeight");
    const Value* first = dict.find("firstChar");
    if (!texture || !width || !height || !first) {
        logError(
            "label: char map %s is missing or lacks textureFilename, itemWidth, itemHeight "
            "or firstChar",
            plistFile.c_str());
        return false;
    }
    const auto slash = plistFile.find_last_of('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    // The default of -1 for the first character is a value the texture version refuses, so an
    // unusable entry fails there instead of starting the map at 0.
    return initWithCharMap(dir + texture->asString(), width->asInt(), height->asInt(),
                           first->asInt(-1));
}

void Label::setImageOffset(const Vec2& offset) {
    if (offset == _imageOffset) return;
    _imageOffset = offset;
    // Only bitmap glyphs read the offset; a system-font label just stores it.
    if (_bmFont) relayout();
}

void Label::setString(const std::string& text) {
    // Setting the same text again returns early, which keeps the rasterized texture and the
    // outline cache. Code that sets a label on every frame relies on this to stay cheap.
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    if (font == _style.fontName) return;
    _style.fontName = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes are clamped to 0, meaning "not fixed", before the comparison, so setting -5
    // on a label without dimensions changes nothing.
    const Size d{std::max(0.f, width), std::max(0.f, height)};
    if (d == _style.dimensions) return;
    _style.dimensions = d;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.f, width);
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _style.hAlignment && v == _style.vAlignment) return;
    _style.hAlignment = h;
    _style.vAlignment = v;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == _textColor) return;
    _textColor = color;
    // The glyphs are stored white and tinted while drawing, so no layout is needed; just the
    // outline cache holds the old colour.
    effectsChanged();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    effectsChanged();
}

void Label::enableOutline(const Color4B& color, float width) {
    _outlineColor = color;
    // A width of 0 or less turns the outline off, as 0 is what the drawing code tests for.
    _outlineWidth = std::max(0.f, width);
    effectsChanged();
}

void Label::disableEffect() {
    _shadow = false;
    _outlineWidth = 0.f;
    effectsChanged();
}

// Must follow any change to the text colour, shadow or outline, since the cached picture has all
// three drawn into it. Without a cache there is nothing to do: the layers are drawn from the
// current fields each time.
void Label::effectsChanged() {
    if (!_effectCache) return;
    if (_outlineWidth > 0.f) {
        _effectCache->invalidate();
    } else {
        _effectCache.reset();  // plain text needs no texture of its own
    }
}

void Label::setAdditionalKerning(float space) {
    if (space == _additionalKerning) return;
    _additionalKerning = space;
    relayout();
}

// Rebuilds the layout from the current fields and drops the cached outline picture, which shows
// the old one. It runs inside the setter, so the content size and line count can be read straight
// after.
void Label::relayout() {
    if (_bmFont) {
        layoutBitmap();
    } else {
        layoutSystem();
    }
    if (_effectCache) _effectCache->invalidate();
}

void Label::layoutSystem() {
    // Works on a copy, so that the maximum line width can stand in for a missing width without
    // changing what getDimensions returns. With width 0 and a maximum of 200 the layout gets 200;
    // with width 120 it keeps 120.
    SystemTextStyle style = _style;
    if (style.dimensions.width <= 0.f && _maxLineWidth > 0.f)
        style.dimensions.width = _maxLineWidth;
    auto layout = std::make_shared<const TextLayout>(TextLayout::layoutSystemText(_text, style));
    _lineCount = layout->getLineCount();
    _missingGlyphs = layout->hasMissingGlyphs();
    _families = layout->getFamilies();
    setContentSize(layout->getContentSize());
    _systemLayout = std::move(layout);
    // Pixels are made in draw, so several setters between two frames cost one rasterization.
    _textureDirty = true;
}

// Places the glyphs in three passes: advances per character, line breaks from those advances, then
// one quad per visible glyph in node space. Lines are counted downward from the top, while node y
// runs upward, so each glyph's place is flipped against the content height.
void Label::layoutBitmap() {
    const BMFontConfiguration& font = *_bmFont;
    const std::vector<uint32_t> cps = decodeUtf8(_text);
    std::vector<float> advances(cps.size(), 0.f);
    for (size_t i = 0; i < cps.size(); ++i) {
        const auto* g = font.glyph(cps[i]);
        // A character the font lacks keeps an advance of 0, so it takes no room; the last pass
        // skips it and sets _missingGlyphs.
        if (!g) continue;
        float adv = static_cast<float>(g->xAdvance) + _additionalKerning;
        // Kerning for a pair is added to the advance of its first character, so the last one has
        // none. An advance of 12 with extra spacing 1 and a pair kerning of -2 gives 11.
        if (i + 1 < cps.size()) adv += static_cast<float>(font.kerning(cps[i], cps[i + 1]));
        advances[i] = adv;
    }
    // Fixed dimensions win over the maximum line width. The latter wraps without fixing the box,
    // which then shrinks to the widest line.
    float wrapWidth = _style.dimensions.width > 0.f ? _style.dimensions.width : _maxLineWidth;
    const auto lines = LineBreaking::wrap(cps, advances, wrapWidth);
    float textWidth = 0.f;
    for (const auto& l : lines) textWidth = std::max(textWidth, l.width);
    const float lineHeight = static_cast<float>(font.getLineHeight());
    // Empty text is handled apart from the line list, so it has height 0 and no lines whatever
    // wrap returns for it.
    const float textHeight = cps.empty() ? 0.f : lineHeight * static_cast<float>(lines.size());
    const Size content{
        _style.dimensions.width > 0.f ? _style.dimensions.width : std::ceil(textWidth),
        _style.dimensions.height > 0.f ? _style.dimensions.height : textHeight};
    _lineCount = cps.empty() ? 0 : static_cast<int>(lines.size());
    _missingGlyphs = false;
    // One group per page, at the same index as in _pages, because each page is a separate texture
    // and needs its own draw call. The groups borrow the textures that _pages retains.
    _bitmapQuads.assign(_pages.size(), {});
    for (size_t p = 0; p < _pages.size(); ++p) _bitmapQuads[p].texture = _pages[p];

    float top = 0.f;  // from the content's top, downward
    if (_style.vAlignment == TextVAlignment::CENTER)
        top = std::floor((content.height - textHeight) * 0.5f);
    if (_style.vAlignment == TextVAlignment::BOTTOM) top = content.height - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float x = 0.f;
        if (_style.hAlignment == TextHAlignment::CENTER)
            x = std::floor((content.width - line.width) * 0.5f);
        if (_style.hAlignment == TextHAlignment::RIGHT) x = content.width - line.width;
        const float lineTop = top + lineHeight * static_cast<float>(li);
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto* g = font.glyph(cps[i]);
            if (!g) {
                _missingGlyphs = true;
                continue;
            }
            // A glyph without a picture, such as a usual space, makes no quad but still moves x by
            // its advance below.
            if (g->width > 0 && g->height > 0) {
                Texture2D* page = _pages[static_cast<size_t>(g->page)];
                const float pw = static_cast<float>(page->getPixelsWide());
                const float ph = static_cast<float>(page->getPixelsHigh());
                // The offset moves the rectangle on the page and not the glyph on screen. A glyph
                // at x 32, 16 wide, with offset 10 on a page 256 wide reads pixels 42 to 58, so u
                // runs from 42/256 to 58/256.
                const float gx = static_cast<float>(g->x) + _imageOffset.x;
                const float gy = static_cast<float>(g->y) + _imageOffset.y;
                const float u0 = gx / pw;
                const float u1 = (gx + static_cast<float>(g->width)) / pw;
                const float v0 = gy / ph;
                const float v1 = (gy + static_cast<float>(g->height)) / ph;
                const float left = x + static_cast<float>(g->xOffset);
                // yOffset counts down from the line's top, and the quad needs its lower edge
                // counted up. In a box 40 high, a first-line glyph with yOffset 5 and height 20
                // has its bottom at 40 - 25 = 15 and its top at 35.
                const float bottom =
                    content.height - (lineTop + static_cast<float>(g->yOffset + g->height));
                // Page rows run downward, so the lower corners take v1, the larger value.
                const TexCorners tc{{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
                _bitmapQuads[static_cast<size_t>(g->page)].quads.push_back(buildQuad(
                    AffineTransform::IDENTITY,
                    Rect(left, bottom, static_cast<float>(g->width), static_cast<float>(g->height)),
                    tc, {255, 255, 255, 255}));
            }
            x += advances[i];
        }
    }
    setContentSize(content);
}

// Draws the whole text once in one colour, moved by `offset`. Shadow, outline and text all come
// through here and differ only in these two arguments.
void Label::drawQuadsTinted(Renderer& renderer, const AffineTransform& transform, Vec2 offset,
                            Color4B color) {
    const AffineTransform t = transform.concat(AffineTransform{1, 0, 0, 1, offset.x, offset.y});
    if (_bmFont) {
        // The buffer keeps its capacity between calls, which matters as an outlined label comes
        // here many times per draw. The stored quads are copied, not changed, because the next
        // layer starts from them again.
        thread_local std::vector<Quad> out;
        for (const PageQuads& page : _bitmapQuads) {
            if (page.quads.empty()) continue;
            out.clear();
            for (const Quad& q : page.quads) {
                Quad w = q;
                for (Vertex* v : {&w.bl, &w.br, &w.tl, &w.tr}) {
                    v->position = t.apply(v->position);
                    v->color = color;
                }
                out.push_back(w);
            }
            renderer.drawQuads({page.texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr},
                               out.data(), out.size());
        }
        return;
    }
    if (!_systemTexture) return;
    const float tw = static_cast<float>(_systemTexture->getPixelsWide());
    const float th = static_cast<float>(_systemTexture->getPixelsHigh());
    // The texture is hung from the content's top-left corner and may differ from the box in size:
    // 32 pixels of texture in a box 30 high start at y -2.
    const Quad q =
        buildQuad(t, Rect(0.f, getContentSize().height - th, tw, th), kFullTexture, color);
    renderer.drawQuads({_systemTexture, BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr}, &q, 1);
}

// Refreshes the system texture if the layout changed, then draws the layers through the outline
// cache or directly. Nothing is drawn for empty text or an empty layout.
void Label::draw(Renderer& renderer, const AffineTransform& transform, uint32_t) {
    if (_text.empty()) return;
    if (!_bmFont) {
        if (!_systemLayout || _systemLayout->isEmpty()) return;
        // Rasterized with the null renderer too, so it batches (and counts) the same.
        if (_textureDirty) {
            int w = 0, h = 0;
            const std::vector<uint8_t> rgba = whiteWithCoverage(*_systemLayout, w, h);
            // A texture of the same size is refilled in place; another size needs a new one, and
            // the label's reference moves to it.
            if (_systemTexture && _systemTexture->getPixelsWide() == w &&
                _systemTexture->getPixelsHigh() == h) {
                _systemTexture->updatePixels(rgba.data(), rgba.size());
            } else {
                if (_systemTexture) _systemTexture->release();
                _systemTexture = Texture2D::createWithRGBA(w, h, rgba.data(), rgba.size());
                if (_systemTexture) _systemTexture->retain();
            }
            if (_systemTexture) {
                // The function holds its own share of the layout, so it can still redraw these
                // pixels after the label has moved on to a new layout. It is set again after each
                // refresh so that it matches what the texture shows.
                _systemTexture->setPixelSource([layout = _systemLayout] {
                    int width = 0, height = 0;
                    return whiteWithCoverage(*layout, width, height);
                });
            }
            _textureDirty = false;
        }
        if (!_systemTexture) return;
    }
    const Color3B nc = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    // Only opaque: translucent copies show through each other, which one texture would not.
    if (_outlineWidth > 0.f && opacity == 255) {
        if (!_effectCache) _effectCache = std::make_unique<DrawingCache>();
        // The text in the cache is tinted with the node's colour. No setter in this class reports
        // a change of that colour, so it is compared here at each draw.
        if (!(nc == _cachedNodeColor)) {
            _cachedNodeColor = nc;
            _effectCache->invalidate();
        }
        const bool cached = _effectCache->draw(
            renderer, transform, layersBounds(),
            [&](Renderer& r, const AffineTransform& t) { drawLayers(r, t, nc, opacity); });
        // When the cache reports that it did not draw, the layers go straight to the target below,
        // so the label still appears.
        if (cached) return;
    }
    drawLayers(renderer, transform, nc, opacity);
}

// Gives the cache the area it must cover: the box round all text quads, grown by what the effects
// add. Label text can reach outside the content box, so the quads are measured and not the content
// size.
Rect Label::layersBounds() const {
    Rect box;
    bool any = false;
    const auto add = [&](const Rect& r) {
        box = any ? box.unionWithRect(r) : r;
        any = true;
    };
    if (_bmFont) {
        for (const PageQuads& page : _bitmapQuads) {
            for (const Quad& q : page.quads) {
                add(Rect(q.bl.position.x, q.bl.position.y, q.tr.position.x - q.bl.position.x,
                         q.tr.position.y - q.bl.position.y));
            }
        }
    } else if (_systemTexture) {
        const float tw = static_cast<float>(_systemTexture->getPixelsWide());
        const float th = static_cast<float>(_systemTexture->getPixelsHigh());
        add(Rect(0.f, getContentSize().height - th, tw, th));
    }
    if (!any) return Rect::ZERO;
    // The copies reach as far as their offsets.
    float left = _outlineWidth, right = _outlineWidth, down = _outlineWidth, up = _outlineWidth;
    if (_shadow) {
        // The larger reach counts, not the sum, because the shadow copies the bare text and not
        // its outline. With outline 1 and shadow (2, -2), a box of 100 by 20 at the origin grows
        // by 1 left, 2 right, 2 down and 1 up, giving 103 by 23 from (-1, -2).
        left = std::max(left, -_shadowOffset.width);
        right = std::max(right, _shadowOffset.width);
        down = std::max(down, -_shadowOffset.height);
        up = std::max(up, _shadowOffset.height);
    }
    return Rect(box.origin.x - left, box.origin.y - down, box.size.width + left + right,
                box.size.height + down + up);
}

// The order is what puts the text on top: shadow first, outline over it, text last. Shadow and
// outline keep their own colours and follow only the node's opacity; the text takes the node's
// colour too.
void Label::drawLayers(Renderer& renderer, const AffineTransform& transform, Color3B nc,
                       uint8_t opacity) {
    if (_shadow) {
        const Color4B sc{_shadowColor.r, _shadowColor.g, _shadowColor.b,
                         static_cast<uint8_t>(_shadowColor.a * opacity / 255)};
        drawQuadsTinted(renderer, transform, {_shadowOffset.width, _shadowOffset.height}, sc);
    }
    if (_outlineWidth > 0.f) {
        const Color4B oc{_outlineColor.r, _outlineColor.g, _outlineColor.b,
                         static_cast<uint8_t>(_outlineColor.a * opacity / 255)};
        // Two rings of copies: the outer one gives the width, the inner one fills the gaps
        // the outer leaves at thin strokes' corners.
        constexpr int kCopies = 8;
        for (const float radius : {_outlineWidth, _outlineWidth * 0.5f}) {
            for (int i = 0; i < kCopies; ++i) {
                // The copies stand an eighth of a turn apart. With width 2, the outer ring's
                // second copy is moved by about (1.41, 1.41) and the inner ring's by half that;
                // both rings together draw the text 16 times.
                const float a = static_cast<float>(i) * 6.2831853f / kCopies;
                drawQuadsTinted(renderer, transform, {radius * std::cos(a), radius * std::sin(a)},
                                oc);
            }
        }
    }
    // Each channel is a product scaled back to 0..255, so 255 on either side leaves the other
    // unchanged: red 200 under a node red of 128 becomes 100.
    const Color4B color{static_cast<uint8_t>(_textColor.r * nc.r / 255),
                        static_cast<uint8_t>(_textColor.g * nc.g / 255),
                        static_cast<uint8_t>(_textColor.b * nc.b / 255),
                        static_cast<uint8_t>(_textColor.a * opacity / 255)};
    drawQuadsTinted(renderer, transform, Vec2::ZERO, color);
}

}  // namespace engine
