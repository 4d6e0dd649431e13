/*
 * Turns a destination into a JumpBy displacement once the starting position is known; the hopping
 * itself is inherited.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createWith<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    // The zero displacement stands until startWithTarget() replaces it, so a reverse taken before
    // then hops on the spot.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(_duration, _endPosition, _height, _jumps);
}

JumpBy* JumpTo::reverse() const {
    // A start at x = 10 with an end at 110 reverses to a displacement of -100.
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

}  // namespace engine
