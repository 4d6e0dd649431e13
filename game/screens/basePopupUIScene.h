#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "game/screens/_basePopupLayer.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
}  // namespace engine

// A generic modal box: dimmed background, a white rounded box, a tap outside closes it. Set the
// box's size and position before initializing.
class basePopupUIScene : public _basePopupLayer {
public:
    bool init() override;

    int dimOpacity = 140;
    engine::Size boxSize;
    engine::Vec2 boxPosition;

protected:
    engine::LayerColor* dimLayer = nullptr;     // child
    engine::Scale9Sprite* boxSprite = nullptr;  // child
};
