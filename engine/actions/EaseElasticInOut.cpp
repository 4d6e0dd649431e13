/*
 * Eases an inner action with tween::elasticInOut, using a period that init checks and that copies
 * and reverses inherit.
 */
#include "engine/actions/EaseElasticInOut.h"

#include "engine/actions/TweenFunction.h"
#include "engine/base/Log.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return createWith<EaseElasticInOut>(action, period);
}

bool EaseElasticInOut::init(ActionInterval* action, float period) {
    // Zero, negatives and NaN all fail this test; -1, for example, is logged and becomes 0.3, and
    // init carries on.
    if (!(period > 0.f)) {
        logError("EaseElasticInOut: period %g is not positive; using 0.3",
                 static_cast<double>(period));
        period = 0.3f;
    }
    _period = period;
    return initWithAction(action);
}

float EaseElasticInOut::ease(float t) const {
    return tween::elasticInOut(t, _period);
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(_inner->clone(), _period);
}

// Same class and period around the reversed inner action, or null without one.
ActionEase* EaseElasticInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseElasticInOut::create(back, _period) : nullptr;
}

}  // namespace engine
