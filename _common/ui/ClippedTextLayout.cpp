/*
 * Holds the full text apart from what the child label shows, and rebuilds the label from it in
 * refit() whenever the text, font, size or ellipsis setting changes. The label has no width limit,
 * so its content width is the natural width of its text, which both the ellipsis and the marquee
 * compare with the layout's width. The marquee moves the label inside the clipped layout with a
 * tagged action, and the tag is how that action is later found and stopped.
 */
#include "_common/ui/ClippedTextLayout.h"

#include <vector>

#include "_common/ui/LabelEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/text/Utf8.h"

namespace {

constexpr int kMarqueeTag = 0x6d617271;
constexpr const char* kEllipsis = "...";

std::string encode(const std::vector<uint32_t>& cps, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) engine::appendUtf8(out, cps[i]);
    return out;
}

}  // namespace

ClippedTextLayout* ClippedTextLayout::create(const engine::Size& size, const std::string& fontName,
                                             float fontSize) {
    auto* t = new ClippedTextLayout();
    if (!t->initWithFont(size, fontName, fontSize)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool ClippedTextLayout::initWithFont(const engine::Size& size, const std::string& fontName,
                                     float fontSize) {
    if (!Layout::init()) return false;
    label_ =
        LabelEx::createWithSystemFont("", fontName, fontSize, {0.f, size.height},
                                      engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    if (!label_) return false;
    // With the corner as anchor, position (0, 0) puts the text's start at the layout's left edge,
    // which the marquee relies on.
    label_->setAnchorPoint({0.f, 0.f});
    label_->setPosition(0.f, 0.f);
    addChild(label_);
    setClippingEnabled(true);
    setContentSize(size);
    return true;
}

void ClippedTextLayout::setFontName(const std::string& fontName) {
    label_->setSystemFontName(fontName);
    refit();
}

void ClippedTextLayout::setFontSize(float size) {
    label_->setFontSize(size);
    refit();
}

void ClippedTextLayout::setString(const std::string& text) {
    fullText_ = text;
    refit();
}

void ClippedTextLayout::setColor(const engine::Color3B& color) {
    Layout::setColor(color);
    if (label_) label_->setColor(color);
}

void ClippedTextLayout::setContentSize(const engine::Size& size) {
    Layout::setContentSize(size);
    if (!label_) return;
    label_->setDimensions(0.f, size.height);
    refit();
}

void ClippedTextLayout::setEllipsisEnabled(bool enabled) {
    if (enabled == ellipsis_) return;
    ellipsis_ = enabled;
    refit();
}

void ClippedTextLayout::refit() {
    if (!label_) return;
    // The full text goes in first: it is what must be measured, and it undoes an earlier
    // shortening.
    label_->setString(fullText_);
    const float room = getContentSize().width;
    if (!ellipsis_ || label_->getContentSize().width <= room) return;
    // Whole code points go (one or two UTF-16 units each), so a surrogate pair is never split
    // into a broken character.
    const std::vector<uint32_t> cps = engine::decodeUtf8(fullText_);
    // Drops one more code point per try: "HELLO" is tried as "HELL...", "HEL..." and so on down to
    // "..." alone, which stays, clipped, if even that is too wide.
    for (size_t keep = cps.size(); keep-- > 0;) {
        label_->setString(encode(cps, keep) + kEllipsis);
        if (label_->getContentSize().width <= room) return;
    }
}

void ClippedTextLayout::runMarquee(MarqueeKind, float speed) {
    stopMarquee();
    setEllipsisEnabled(false);
    // Measured with the ellipsis off, or a shortened text would give too small a distance. A label
    // 260 wide in a layout 200 wide gives 60; at speed 2 that takes 60 / (2 * 30) = 1 second each
    // way, so 4 seconds a cycle with the two waits.
    const float d = label_->getContentSize().width - getContentSize().width;
    if (d <= 0.f || speed <= 0.f) return;
    const float duration = d / (speed * 30.f);
    auto* cycle = engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::MoveTo::create(duration, {-d, 0.f}),
        engine::DelayTime::create(1.f), engine::MoveTo::create(duration, {0.f, 0.f}));
    auto* forever = engine::RepeatForever::create(cycle);
    forever->setTag(kMarqueeTag);
    label_->runAction(forever);
}

void ClippedTextLayout::stopMarquee() {
    label_->stopActionByTag(kMarqueeTag);
    label_->setPosition(0.f, 0.f);
}

bool ClippedTextLayout::isMarqueeRunning() const {
    return label_->getActionByTag(kMarqueeTag) != nullptr;
}
