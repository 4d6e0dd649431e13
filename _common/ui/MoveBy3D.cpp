/*
 * Sets the node to a base position plus the elapsed share of the offset, and shifts that base by
 * what others did to the node between steps.
 */
#include "_common/ui/MoveBy3D.h"

#include "engine/scene/Node.h"

MoveBy3D* MoveBy3D::create(float duration, const engine::Vec3& delta) {
    return engine::createWith<MoveBy3D>(duration, delta);
}

bool MoveBy3D::init(float duration, const engine::Vec3& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy3D::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition3D();
}

void MoveBy3D::update(float t) {
    if (!_target) return;
    const engine::Vec3 current = _target->getPosition3D();
    // With an offset of 10, the node is at 5 when t is 0.5; pushed to 8 by something else, it gets
    // base 3 and ends at 13.
    _startPosition = _startPosition + (current - _previousPosition);
    const engine::Vec3 next = _startPosition + _delta * t;
    _target->setPosition3D(next);
    _previousPosition = next;
}

MoveBy3D* MoveBy3D::clone() const {
    return create(_duration, _delta);
}

MoveBy3D* MoveBy3D::reverse() const {
    return create(_duration, _delta * -1.f);
}
