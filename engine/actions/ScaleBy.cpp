/*
 * Scales a node relative to the scale it has at the start, leaving the interpolation to ScaleTo
 * and replacing just its end scales.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createWith<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must run first, as it records the start scales used below: start 2 with factor 1.5 ends at
    // 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    return create(_duration, _factorX != 0.f ? 1.f / _factorX : 1.f,
                  _factorY != 0.f ? 1.f / _factorY : 1.f);
}

}  // namespace engine
