/*
 * Interpolates linearly between two percentages fixed at creation, whatever the target showed
 * before; other target types are ignored.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/base/Ref.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createWith<ProgressFromTo>([&](ProgressFromTo* a) {
        a->initWithDuration(duration);
        a->_from = fromPercentage;
        a->_to = toPercentage;
        return true;
    });
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50.
    if (auto* p = dynamic_cast<ProgressTimer*>(getTarget()))
        p->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
