/*
 * Eases an inner action with tween::elasticOut, whose swing is set by a period fixed at init and
 * handed on to copies and reverses.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/TweenFunction.h"
#include "engine/base/Log.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createWith<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // The negation catches NaN, which a plain period <= 0 test would let through to the curve.
    if (!(period > 0.f)) {
        logError("EaseElasticOut: period %g is not positive; using 0.3",
                 static_cast<double>(period));
        period = 0.3f;
    }
    _period = period;
    return initWithAction(action);
}

float EaseElasticOut::ease(float t) const {
    return tween::elasticOut(t, _period);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone(), _period);
}

// EaseElasticIn with the same period, or null without an inner reverse.
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseElasticIn::create(back, _period) : nullptr;
}

}  // namespace engine
