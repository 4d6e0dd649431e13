/*
 * Turns a fixed end position into the offset that MoveBy3D's update then applies.
 */
#include "_common/ui/MoveTo3D.h"

#include "engine/scene/Node.h"

MoveTo3D* MoveTo3D::create(float duration, const engine::Vec3& position) {
    return engine::createWith<MoveTo3D>(duration, position);
}

bool MoveTo3D::init(float duration, const engine::Vec3& position) {
    _endPosition = position;
    return MoveBy3D::init(duration, {});
}

void MoveTo3D::startWithTarget(engine::Node* target) {
    MoveBy3D::startWithTarget(target);
    // Worked out only now, because the distance depends on where the node stands at the start.
    _delta = _endPosition - target->getPosition3D();
}

MoveTo3D* MoveTo3D::clone() const {
    return create(_duration, _endPosition);
}
