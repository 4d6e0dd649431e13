/*
 * Lays out a jewel icon and a number from either a fixed value or a balance function shared by all
 * labels. Nothing here follows the balance by itself: a live label shows a new amount only after
 * refresh is called.
 */
#include "_common/ui/jewelLabel.h"

#include "_common/ui/uiFontLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLayout.h"

namespace {

constexpr int Z_PARTS = 100;
std::function<long long()>& balanceSource() {
    // Built on first use, so it is ready even if a source is installed during static
    // initialisation.
    static std::function<long long()> source;
    return source;
}
}  // namespace

void jewelLabel::setBalanceSource(std::function<long long()> source) {
    balanceSource() = std::move(source);
}

jewelLabel* jewelLabel::create(int value, bool dark) {
    return engine::createWith<jewelLabel>(value, dark);
}

bool jewelLabel::init(int value, bool dark) {
    if (!Node::init()) return false;
    _fixedValue = value;
    _numberLabel = uiFontLabel::create(FONT_TYPE_3);
    _jewelIcon = engine::Sprite::createWithSpriteFrameName("item_jewel2");
    if (!_numberLabel || !_jewelIcon) return false;  // both log what was missing
    _numberLabel->setAnchorPoint({1.f, 0.5f});
    if (dark) _numberLabel->setColor({20, 20, 20});
    addChild(_numberLabel, Z_PARTS);
    _jewelIcon->setScale(0.5f);
    _jewelIcon->setAnchorPoint({0.f, 0.5f});
    addChild(_jewelIcon, Z_PARTS);
    refresh();
    return true;
}

void jewelLabel::refresh() {
    long long n = _fixedValue;
    if (_fixedValue < 0) n = balanceSource() ? balanceSource()() : 0;
    // A negative balance is shown as 0, since the unsigned cast would turn it into a huge number.
    _numberLabel->setNumber(static_cast<unsigned long long>(n < 0 ? 0 : n), false);
    // The label's size already includes its scale, the icon's does not. A 40 wide icon and a 50
    // wide number give 6 + 20 + 50 = 76: a live label spans -76 to 0, a fixed one -38 to 38.
    _totalWidth = 6.f + _jewelIcon->getContentSize().width * _jewelIcon->getScaleX() +
                  _numberLabel->getContentSize().width;
    if (_fixedValue < 0) {
        _jewelIcon->setPosition(-_totalWidth, 3.f);
        _numberLabel->setPosition(0.f, 0.f);
    } else {
        _jewelIcon->setPosition(-_totalWidth / 2, 3.f);
        _numberLabel->setPosition(_totalWidth / 2, 0.f);
    }
}

void jewelLabel::setValue(int value) {
    _fixedValue = value;
    refresh();
}
