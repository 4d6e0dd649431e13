/*
 * Writes a stored vertical flip to the target on update; a target that is not a sprite stays
 * unchanged.
 */
#include "engine/actions/FlipY.h"

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flipped) {
    return createWith<FlipY>([&](FlipY* a) {
        a->_flipped = flipped;
        return true;
    });
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedY(_flipped);
}

}  // namespace engine
