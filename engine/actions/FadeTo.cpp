/*
 * Blends a node's opacity linearly from the value read in startWithTarget() to a fixed end value,
 * so the start must come before the first update().
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWith<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float value = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    // Clamping comes before the narrowing cast, which would wrap: 0 to 255 at t = 1.2 gives 306,
    // held at 255 instead of becoming 50.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const {
    return create(_duration, _fromOpacity);
}

}  // namespace engine
