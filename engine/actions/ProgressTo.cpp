/*
 * Interpolates linearly from the percentage the target has at the start to a fixed one.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/Ref.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createWith<ProgressTo>([&](ProgressTo* a) {
        a->initWithDuration(duration);
        a->_to = percentage;
        return true;
    });
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on every start, so a rerun continues from the current value.
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) _from = p->getPercentage();
}

void ProgressTo::update(float t) {
    // Starting at 40 towards 100, t = 0.25 sets 55.
    if (auto* p = dynamic_cast<ProgressTimer*>(getTarget()))
        p->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
