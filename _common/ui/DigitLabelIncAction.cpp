/*
 * Turns the progress of a timed action into a whole number and writes it to a label. Each update()
 * computes the number with valueAt() and passes it to show() only if it differs from the last one,
 * which saves needless text layout. The setters return the action itself so that they can be
 * chained after create().
 */
#include "_common/ui/DigitLabelIncAction.h"

#include <cmath>
#include <string>

#include "_common/StrUtil.h"
#include "engine/base/Log.h"
#include "engine/text/Label.h"

DigitLabelIncAction* DigitLabelIncAction::create(float duration, uint64_t from, uint64_t to) {
    return engine::createWith<DigitLabelIncAction>(duration, from, to);
}

bool DigitLabelIncAction::init(float duration, uint64_t from, uint64_t to) {
    _from = from;
    _to = to;
    return initWithDuration(duration);
}

DigitLabelIncAction* DigitLabelIncAction::setComma(bool on) {
    _comma = on;
    return this;
}

DigitLabelIncAction* DigitLabelIncAction::setSize(bool on, float maxWidth) {
    _size = on;
    _maxWidth = maxWidth;
    return this;
}

void DigitLabelIncAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last number, so a rerun writes its first value even when it equals the one shown
    // before.
    _shownAny = false;
    if (target && !dynamic_cast<engine::Label*>(target))
        engine::logWarning("DigitLabelIncAction: the target is not a label; nothing is counted");
}

uint64_t DigitLabelIncAction::valueAt(float t) const {
    // In long double so that the whole 64-bit range counts without wrapping.
    const long double span = static_cast<long double>(_to) - static_cast<long double>(_from);
    // The span is negative when counting down: from 100 to 0 at t = 0.25 the step is -25 and the
    // value 75.
    const long double step = std::roundl(span * static_cast<long double>(t));
    const long double value = static_cast<long double>(_from) + step;
    // A t outside 0..1 can push the value past either end of the type, where the cast would be
    // undefined, so both ends are clamped first.
    if (value <= 0.0L) return 0;
    if (value >= static_cast<long double>(UINT64_MAX)) return UINT64_MAX;
    return static_cast<uint64_t>(value);
}

void DigitLabelIncAction::update(float t) {
    const uint64_t value = valueAt(t);
    if (_shownAny && value == _shown) return;
    _shownAny = true;
    _shown = value;
    show(value);
}

void DigitLabelIncAction::show(uint64_t value) {
    auto* label = dynamic_cast<engine::Label*>(_target);
    if (!label) return;
    const std::string separated = StrUtil::toNumberCommaVal(value);
    if (_size) {
        // Measured in the separated form; without a limit the short form is always wanted.
        label->setString(separated);
        // The width can only be read after the text is set, so the label first gets the separated
        // form, even with commas off, and is then overwritten if that is too wide.
        if (_maxWidth <= 0.f || label->getContentSize().width > _maxWidth) {
            label->setString(StrUtil::toNumberSizeVal(value));
            return;
        }
    }
    label->setString(_comma ? separated : std::to_string(value));
}

DigitLabelIncAction* DigitLabelIncAction::clone() const {
    DigitLabelIncAction* copy = create(_duration, _from, _to);
    if (copy) copy->setComma(_comma)->setSize(_size, _maxWidth);
    return copy;
}

DigitLabelIncAction* DigitLabelIncAction::reverse() const {
    DigitLabelIncAction* back = create(_duration, _to, _from);
    // The ends are swapped, while the format settings are carried over by hand because create()
    // does not know them.
    if (back) back->setComma(_comma)->setSize(_size, _maxWidth);
    return back;
}
