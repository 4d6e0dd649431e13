/*
 * Builds a dark, partly transparent 9-slice box that carries a second 9-slice as its outline
 * child. Sizes should go through setSize, which keeps the outline fitted around the box, while
 * setColorWithNum recolours or hides the outline alone.
 */
#include "_common/ui/edgeRoundBox.h"

#include "_common/ui/BlockColor.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

edgeRoundBox* edgeRoundBox::create(const engine::Size& size) {
    return engine::createWith<edgeRoundBox>(size);
}

bool edgeRoundBox::init(const engine::Size& size) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("round_box_16_40");
    if (!frame) {
        engine::logError("edgeRoundBox: sprite frame round_box_16_40 is not loaded");
        return false;
    }
    if (!initWithSpriteFrame(frame, {19.f, 19.f, 2.f, 2.f})) return false;
    _edgeBox =
        engine::Scale9Sprite::createWithSpriteFrameName("round_edge_16_44", {21.f, 21.f, 2.f, 2.f});
    if (!_edgeBox) return false;      // the cache has logged the missing frame
    _edgeBox->setCentreDrawn(false);  // an outline: the centre is clear
    addChild(_edgeBox, 0);
    // Runs after the outline exists, because setSize skips an outline that is not there yet.
    setSize(size);
    setColor({20, 20, 20});
    setOpacity(192);
    return true;
}

void edgeRoundBox::setSize(const engine::Size& size) {
    setContentSize(size);
    if (!_edgeBox) return;
    // The outline reaches 2 units past the box on each side: a 100x40 box gets a 104x44 outline,
    // centred on it.
    _edgeBox->setContentSize({size.width + 4.f, size.height + 4.f});
    _edgeBox->setPosition(size.width / 2, size.height / 2);
}

engine::Color3B edgeRoundBox::setColorWithNum(int number) {
    if (number == 0) {
        _edgeBox->setVisible(false);
        return getColor();
    }
    _edgeBox->setVisible(true);
    const engine::Color3B color = BlockColor::forNumber(number);
    _edgeBox->setColor(BlockColor::withRate(color, 0.3f));
    return color;
}
