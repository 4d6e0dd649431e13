/*
 * Shows a number in a bitmap font, either at once or by counting up to it with scheduled ticks.
 * The font type fixes a base scale that the scale setters multiply in and getScale divides out, so
 * callers work in relative scales.
 */
#include "_common/ui/uiFontLabel.h"

#include <string>

#include "_common/StrUtil.h"
#include "engine/text/TextLayout.h"

uiFontLabel* uiFontLabel::create(TFONTTYPE type) {
    return engine::createWith<uiFontLabel>(type);
}

bool uiFontLabel::init(TFONTTYPE type) {
    engine::Color3B color{255, 255, 255};
    _baseScale = 1.f;
    _useComma = false;
    switch (type) {
        case FONT_TYPE_1:
            color = {10, 10, 10};
            _baseScale = 0.74f;
            break;
        case FONT_TYPE_2:
            _baseScale = 0.36f;
            break;
        case FONT_TYPE_3:
            _baseScale = 0.7f;
            _useComma = true;
            break;
        case FONT_TYPE_4:
            color = {10, 10, 10};
            _baseScale = 0.8f;
            break;
    }
    if (!initWithBMFont(kFontFile)) return false;  // the label has logged why
    setAdditionalKerning(0.f);
    setColor(color);
    // The score is drawn over the moving field; a dark rim keeps it readable over anything.
    if (type == FONT_TYPE_3) enableOutline({20, 20, 28, 255}, 5.f);
    // Goes through the override, so this is the call that applies the base scale chosen above.
    setScale(1.f);
    return true;
}

void uiFontLabel::showValue(unsigned long long value) {
    setString(_useComma ? StrUtil::toNumberCommaVal(value) : std::to_string(value));
}

void uiFontLabel::setNumber(unsigned long long value, bool animate) {
    // Any count in progress is cancelled first, so an old tick cannot overwrite the new number.
    _count.stop();
    unschedule(kCountKey);
    // Counting starts from the last target, not from the number on screen: if a count from 0 to
    // 100 is interrupted by 50, the new one runs from 100 to 50.
    const unsigned long long from = _targetValue;
    _targetValue = value;
    if (!animate) {
        showValue(value);
        return;
    }
    _count.start(from, value);
    // The first tick runs at once, so the text does not wait for the scheduler.
    tick();
    if (_count.isRunning()) {
        schedule([this](float) { tick(); }, kTickSeconds, NumberCount::kTicks - 1, 0.f, kCountKey);
    }
}

void uiFontLabel::tick() {
    const bool more = _count.tick();
    showValue(_count.isRunning() || more ? _count.shown() : _count.target());
    if (!more) unschedule(kCountKey);
}

void uiFontLabel::setScale(float scale) {
    Label::setScale(scale * _baseScale, scale * _baseScale);
}

void uiFontLabel::setScaleX(float scaleX) {
    Label::setScaleX(scaleX * _baseScale);
}

void uiFontLabel::setScaleY(float scaleY) {
    Label::setScaleY(scaleY * _baseScale);
}

float uiFontLabel::getScale() const {
    // Undoes the base scale: for FONT_TYPE_3, setScale(2) stores 1.4 and this returns 2.
    return Label::getScale() / _baseScale;
}

engine::Size uiFontLabel::getContentSize() const {
    const engine::Size& s = Node::getContentSize();
    // getScaleX and getScaleY are the actual scales, base included: a 100 wide text in FONT_TYPE_3
    // at scale 1 reports 70. This hides the Node method and does not override it, so a call
    // through a Node pointer gets the unscaled box.
    return {s.width * getScaleX(), s.height * getScaleY()};
}
