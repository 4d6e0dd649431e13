/*
 * Eases an inner action with the tween::exponentialInOut curve.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createWith<EaseExponentialInOut>(action);
}

float EaseExponentialInOut::ease(float t) const {
    return tween::exponentialInOut(t);
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return create(_inner->clone());
}

// Both ends are slow, so the same class wraps the reversed inner action; null if the inner action
// has no reverse.
ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialInOut::create(back) : nullptr;
}

}  // namespace engine
