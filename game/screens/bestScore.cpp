#include "game/screens/bestScore.h"

#include "_common/ui/uiFontLabel.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/flow/GameManager.h"

namespace {

constexpr int Z_PARTS = 100;

}  // namespace

bestScore* bestScore::create(bool dark) {
    return engine::createWith<bestScore>(dark);
}

bool bestScore::init(bool dark) {
    if (!engine::Node::init()) return false;
    numberLabel = uiFontLabel::create(FONT_TYPE_3);
    if (!numberLabel) return false;
    numberLabel->setAnchorPoint({1.f, 0.5f});
    numberLabel->setNumber(static_cast<unsigned long long>(GameManager::getInstance()->highScore()),
                           false);
    addChild(numberLabel, Z_PARTS);
    mark = engine::Sprite::createWithSpriteFrameName("best_mark");
    float markWidth = 0.f;
    if (mark) {
        mark->setScale(0.4f);
        mark->setAnchorPoint({0.f, 0.5f});
        addChild(mark, Z_PARTS);
        markWidth = mark->getContentSize().width * 0.4f;
    }
    totalWidth = 6.f + markWidth + numberLabel->getContentSize().width;
    // The pair fills the node's own box, whose centre is the anchor: placed at a point, the
    // pair is centred on it.
    const float height = numberLabel->getContentSize().height;
    setContentSize({totalWidth, height});
    if (mark) mark->setPosition(0.f, height * 0.5f + 5.f);
    numberLabel->setPosition(totalWidth, height * 0.5f);
    if (dark) {
        // On a light box: a mid grey fill keeps the number's dark rim apart from it.
        numberLabel->setColor({150, 150, 160});
        if (mark) mark->setColor({20, 20, 20});
    }
    return true;
}
