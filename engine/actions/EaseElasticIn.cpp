/*
 * Eases an inner action with tween::elasticIn, whose swing is set by a period fixed at init and
 * handed on to copies and reverses.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/TweenFunction.h"
#include "engine/base/Log.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createWith<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(ActionInterval* action, float period) {
    // Written as a negation so that NaN is caught along with 0 and negatives; a bad period is
    // replaced, not a failure.
    if (!(period > 0.f)) {
        logError("EaseElasticIn: period %g is not positive; using 0.3",
                 static_cast<double>(period));
        period = 0.3f;
    }
    _period = period;
    return initWithAction(action);
}

float EaseElasticIn::ease(float t) const {
    return tween::elasticIn(t, _period);
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(_inner->clone(), _period);
}

// Null without an inner reverse.
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseElasticOut::create(back, _period) : nullptr;
}

}  // namespace engine
