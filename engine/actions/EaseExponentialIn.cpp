/*
 * Eases an inner action with the tween::exponentialIn curve.
 */
#include "engine/actions/EaseExponentialIn.h"

#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createWith<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const {
    return tween::exponentialIn(t);
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(_inner->clone());
}

// The slow start becomes a slow end when played backwards, so EaseExponentialOut wraps the
// reversed inner action; null if there is none.
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialOut::create(back) : nullptr;
}

}  // namespace engine
