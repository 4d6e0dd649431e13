/*
 * Moves a node's x and y scales from the values read at the start to the end values. ScaleBy
 * shares these fields and overwrites the end scales once this class's start has run.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/ActionLerp.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read again at each start, so a rerun begins from the node's scale at that moment.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScale(lerpExact(_startX, _endX, t), lerpExact(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleTo* ScaleTo::reverse() const {
    return create(_duration, _startX, _startY);
}

}  // namespace engine
