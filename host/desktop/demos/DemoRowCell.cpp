/*
 * Builds a list row once and refills it for whichever row it is to show. initWithSize() makes the
 * children and showRow() changes only their content, so a cell can be reused. The box and the
 * number may be missing, but without a title the cell is not made.
 */
#include "host/desktop/demos/DemoRowCell.h"

#include <string>

#include "_common/ui/LabelEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/text/TextLayout.h"

DemoRowCell* DemoRowCell::create(float width, float height) {
    return engine::createWith<DemoRowCell>(
        [&](DemoRowCell* c) { return c->initWithSize(width, height); });
}

bool DemoRowCell::initWithSize(float width, float height) {
    if (!ListExItem::init()) return false;
    setContentSize({width, height});
    // A 600 by 100 cell gets a 580 by 88 box, leaving 10 units at each side and 6 above and below.
    _box = edgeRoundBox::create({width - 20.f, height - 12.f});
    if (_box) {
        _box->setPosition(width / 2, height / 2);
        addChild(_box, 0);
    }
    _title = LabelEx::createWithSystemFont("", "Helvetica-Bold", 30.f);
    if (!_title) return false;
    _title->setAnchorPoint({0.f, 0.5f});
    _title->setPosition(40.f, height / 2);
    addChild(_title, 10);
    _number = uiFontLabel::create(FONT_TYPE_3);
    if (_number) {
        _number->setAnchorPoint({1.f, 0.5f});
        _number->setPosition(width - 40.f, height / 2);
        addChild(_number, 10);
    }
    return true;
}

void DemoRowCell::showRow(int row) {
    // Colour numbers run from 1 to 50 and then repeat: row 49 gives 50, row 50 gives 1 again.
    const engine::Color3B colour = _box ? _box->setColorWithNum(row % 50 + 1) : engine::Color3B{};
    _title->setString("Row " + std::to_string(row + 1));
    _title->setColor(colour);
    if (_number) _number->setNumber(static_cast<unsigned long long>(row + 1) * 1250u, false);
}
