/*
 * Writes a stored horizontal flip to the target on update; a target that is not a sprite stays
 * unchanged.
 */
#include "engine/actions/FlipX.h"

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    return createWith<FlipX>([&](FlipX* a) {
        a->_flipped = flipped;
        return true;
    });
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedX(_flipped);
}

}  // namespace engine
