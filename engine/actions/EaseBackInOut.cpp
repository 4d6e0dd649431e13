/*
 * Eases an inner action with the tween::backInOut curve.
 */
#include "engine/actions/EaseBackInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createWith<EaseBackInOut>(action);
}

float EaseBackInOut::ease(float t) const {
    return tween::backInOut(t);
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(_inner->clone());
}

// Slow at both ends, so the reverse keeps this class; null if the inner action has no reverse.
ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackInOut::create(back) : nullptr;
}

}  // namespace engine
