/*
 * Turns a destination into a MoveBy displacement at start and corrects the final position at the
 * end of the move.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWith<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _endPosition = position;
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Kept apart from _startPosition, which MoveBy::update() shifts when something else moves the
    // node; a difference between the two reveals such movement.
    _originalStart = target->getPosition();
    _delta = _endPosition - _originalStart;
}

void MoveTo::update(float t) {
    MoveBy::update(t);
    // Land exactly on the target unless something else moved the node meanwhile.
    if (t == 1.f && _target && _startPosition == _originalStart) {
        _target->setPosition(_endPosition);
        // Recorded so that a further update does not take this small correction for outside
        // movement.
        _previousPosition = _endPosition;
    }
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _endPosition);
}

MoveBy* MoveTo::reverse() const {
    return MoveBy::create(_duration, -_delta);
}

}  // namespace engine
