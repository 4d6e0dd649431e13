/*
 * Blends a node's colour, channel by channel, from the one read at the start to the asked one.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Worked in float because a falling channel has a negative difference, which uint8_t can't
    // hold.
    const float value = from + (static_cast<float>(to) - from) * t;
    // Rounds to nearest, so 10 to 21 at t 0.5 gives 16. The clamp matters when t leaves 0..1: 0 to
    // 255 at 1.1 would be 280.5.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createWith<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(
        Color3B{mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)});
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

TintTo* TintTo::reverse() const {
    return create(_duration, _from);
}

}  // namespace engine
