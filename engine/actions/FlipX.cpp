/*
 * Stores a fixed horizontal flip state and writes it in update(), so running it twice does not
 * toggle the sprite back.
 */
#include "engine/actions/FlipX.h"

#include "engine/scene/NodeFactory.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    return createNode<FlipX>([&](FlipX* a) {
        a->_flipped = flipped;
        return true;
    });
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedX(_flipped);
}

}  // namespace engine
