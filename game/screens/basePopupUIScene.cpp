/*
 * Builds the common frame of a boxed popup: a touch blocker that closes it, a dim layer and the
 * box. The box's size, position and dim opacity are read during init, so they must be set before
 * it runs.
 */
#include "game/screens/basePopupUIScene.h"

#include <algorithm>

#include "_common/ui/spriteButton.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenLayers.h"

bool basePopupUIScene::init() {
    if (!_basePopupLayer::init()) return false;
    // The blocker lies at z-order 0, under the box at 10.
    showNoTouch(false, [this] { onClose(); });
    const engine::Size win = GameManager::getInstance()->winSize();
    dimLayer = engine::LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    if (dimLayer) {
        dimLayer->setOpacity(static_cast<uint8_t>(std::clamp(dimOpacity, 0, 255)));
        addChild(dimLayer, screenLayers::DIM);
    }
    boxSprite = engine::Scale9Sprite::createWithSpriteFrameName("round40_white_box",
                                                                engine::Rect{20, 20, 1, 1});
    // A missing box image is no failure: the popup still opens, with the blocker and the dim layer
    // only.
    if (!boxSprite) return true;
    boxSprite->setContentSize(boxSize);
    boxSprite->setPosition(boxPosition);
    addChild(boxSprite, 10);
    // Taps on the box itself must not close the popup.
    if (auto* face = engine::Scale9Sprite::createWithSpriteFrameName("white_3x3",
                                                                     engine::Rect{1, 1, 1, 1})) {
        face->setColor({0, 255, 0});
        face->setOpacity(0);
        face->setContentSize(boxSize);
        if (spriteButton* guard = spriteButton::create(face)) {
            guard->setPosition(boxSize.width * 0.5f, boxSize.height * 0.5f);
            // Below the box's other children at z-order 0 or more, so the guard does not cover
            // them.
            boxSprite->addChild(guard, -1);
        }
    }
    return true;
}
