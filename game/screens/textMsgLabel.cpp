/*
 * Shows a line of text that fades out and back in forever, centred on a translucent dark box sized
 * to fit it. The fade runs on the label alone, so the box keeps its own opacity. When no box can
 * be made, the label hangs directly on the node.
 */
#include "game/screens/textMsgLabel.h"

#include <algorithm>

#include "_common/ui/LabelEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"

textMsgLabel* textMsgLabel::create(const std::string& text) {
    return engine::createWith<textMsgLabel>(text);
}

bool textMsgLabel::init(const std::string& text) {
    if (!engine::Node::init()) return false;
    auto* box = screenKit::roundBox();
    _label = engine::Label::createWithSystemFont(text, SYSTEM_FONT_REGULAR,
                                                 GameManager::getInstance()->getFontSize(36));
    if (!_label) return false;
    _label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size t = _label->getContentSize();
    // Leaves 30 units on either side of the text and 10 above and below, with a floor of 440 by
    // 90: a 500 by 40 text gets a box of 560 by 90.
    const engine::Size size{std::max(440.f, t.width + 60.f), std::max(90.f, t.height + 20.f)};
    if (box) {
        box->setColor({50, 50, 50});
        box->setOpacity(128);
        box->setContentSize(size);
        addChild(box, 10);
        _label->setPosition(size.width * 0.5f, size.height * 0.5f);
        box->addChild(_label, 10);
    } else {
        addChild(_label, 10);
    }
    _label->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(2.0f),
                                 engine::FadeIn::create(0.5f))));
    return true;
}
