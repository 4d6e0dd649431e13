/*
 * Moves a node along a straight displacement with a parabolic lift added to y. startWithTarget()
 * records the base position, and each update() shifts that base by outside movement before placing
 * the node.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWith<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    if (jumps < 1) {
        logError("JumpBy: %d jumps is not valid; using 1", jumps);
        jumps = 1;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // The fraction of the current hop: with 2 jumps, t = 0.25 gives 0.5, and 4 * 0.5 * 0.5 = 1
    // puts the node at full height.
    const float hop = std::fmod(t * static_cast<float>(_jumps), 1.f);
    const float lift = t == 1.f ? 0.f : _height * 4.f * hop * (1.f - hop);
    const Vec2 current = _target->getPosition();
    // Must run before the new position is set, while the difference still shows only what others
    // moved.
    _startPosition += current - _previousPosition;
    const Vec2 next = _startPosition + Vec2{_delta.x * t, _delta.y * t + lift};
    _target->setPosition(next);
    _previousPosition = next;
}

JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const {
    return create(_duration, -_delta, _height, _jumps);
}

}  // namespace engine
