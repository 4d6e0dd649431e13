/*
 * Turns a node to a given angle: starting picks a signed difference of at most half a turn, and
 * updates apply a share of it.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWith<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    _endAngle = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // fmod drops whole turns but keeps the sign, so one correction of 360 is enough. From 350 to
    // 10, -340 becomes +20.
    float diff = std::fmod(_endAngle - _startAngle, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    _diff = diff;
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The last step lands on the asked angle itself rather than an equivalent one.
    _target->setRotation(t == 1.f ? _endAngle : _startAngle + _diff * t);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _endAngle);
}

RotateTo* RotateTo::reverse() const {
    // _startAngle is 0 until a start.
    return create(_duration, _startAngle);
}

}  // namespace engine
