/*
 * Eases an inner action with the tween::exponentialOut curve.
 */
#include "engine/actions/EaseExponentialOut.h"

#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createWith<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
    return tween::exponentialOut(t);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(_inner->clone());
}

// The slow end becomes a slow start when played backwards, so EaseExponentialIn wraps the reversed
// inner action; null if there is none.
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialIn::create(back) : nullptr;
}

}  // namespace engine
