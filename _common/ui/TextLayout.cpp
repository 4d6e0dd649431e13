/*
 * Shows one text in a clipped child label, either shortened to fit or scrolled. Changes of text,
 * font or size end in refit(), which starts again from _fullText, so a shortened text regains its
 * characters when the room grows. The marquee needs the full text, so it switches the ellipsis off
 * before it measures how far to travel.
 */
#include "_common/ui/TextLayout.h"

#include <vector>

#include "_common/ui/LabelEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/text/Utf8.h"

namespace {

// Tag by which stopMarquee() and isMarqueeRunning() find the scroll, so no pointer to the action
// is kept.
constexpr int kMarqueeTag = 0x6d617271;
constexpr const char* kEllipsis = "...";

std::string encode(const std::vector<uint32_t>& cps, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) engine::appendUtf8(out, cps[i]);
    return out;
}

}  // namespace

TextLayout* TextLayout::create(const engine::Size& size, const std::string& fontName,
                               float fontSize) {
    auto* t = new TextLayout();
    if (!t->initWithFont(size, fontName, fontSize)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TextLayout::initWithFont(const engine::Size& size, const std::string& fontName,
                              float fontSize) {
    if (!Layout::init()) return false;
    _LabelEx =
        LabelEx::createWithSystemFont("", fontName, fontSize, {0.f, size.height},
                                      engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    if (!_LabelEx) return false;
    _LabelEx->setAnchorPoint({0.f, 0.f});
    _LabelEx->setPosition(0.f, 0.f);
    addChild(_LabelEx);
    // Without clipping, a label that is too wide or scrolling would draw outside the layout.
    setClippingEnabled(true);
    setContentSize(size);
    return true;
}

void TextLayout::setFontName(const std::string& fontName) {
    _LabelEx->setSystemFontName(fontName);
    refit();
}

void TextLayout::setFontSize(float size) {
    _LabelEx->setFontSize(size);
    refit();
}

void TextLayout::setString(const std::string& text) {
    _fullText = text;
    refit();
}

void TextLayout::setColor(const engine::Color3B& color) {
    Layout::setColor(color);
    if (_LabelEx) _LabelEx->setColor(color);
}

void TextLayout::setContentSize(const engine::Size& size) {
    Layout::setContentSize(size);
    if (!_LabelEx) return;
    // Width 0 sets no wrap width, so the label reports the natural width of its text, which
    // refit() and runMarquee() compare with the layout.
    _LabelEx->setDimensions(0.f, size.height);
    refit();
}

void TextLayout::setEllipsisEnabled(bool enabled) {
    if (enabled == _ellipsis) return;
    _ellipsis = enabled;
    refit();
}

void TextLayout::refit() {
    if (!_LabelEx) return;
    _LabelEx->setString(_fullText);
    const float room = getContentSize().width;
    if (!_ellipsis || _LabelEx->getContentSize().width <= room) return;
    // Whole code points go (one or two UTF-16 units each), so a surrogate pair is never split
    // into a broken character.
    const std::vector<uint32_t> cps = engine::decodeUtf8(_fullText);
    // Each try drops one more code point: "Hello" gives "Hell...", "Hel..." and so on down to
    // "...", which stays even if it is too wide itself.
    for (size_t keep = cps.size(); keep-- > 0;) {
        _LabelEx->setString(encode(cps, keep) + kEllipsis);
        if (_LabelEx->getContentSize().width <= room) return;
    }
}

void TextLayout::runMarquee(MarqueeKind, float speed) {
    stopMarquee();
    setEllipsisEnabled(false);
    const float d = _LabelEx->getContentSize().width - getContentSize().width;
    if (d <= 0.f || speed <= 0.f) return;
    // A text 260 wide in a layout 200 wide at speed 2 has d = 60 and takes 60 / (2 * 30) = 1 s
    // each way. The distance is fixed here, so a later change of text or size needs a new call.
    const float duration = d / (speed * 30.f);
    auto* cycle = engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::MoveTo::create(duration, {-d, 0.f}),
        engine::DelayTime::create(1.f), engine::MoveTo::create(duration, {0.f, 0.f}));
    auto* forever = engine::RepeatForever::create(cycle);
    forever->setTag(kMarqueeTag);
    _LabelEx->runAction(forever);
}

void TextLayout::stopMarquee() {
    _LabelEx->stopActionByTag(kMarqueeTag);
    _LabelEx->setPosition(0.f, 0.f);
}

bool TextLayout::isMarqueeRunning() const {
    return _LabelEx->getActionByTag(kMarqueeTag) != nullptr;
}
