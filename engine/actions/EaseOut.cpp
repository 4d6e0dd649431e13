/*
 * Eases an inner action with tween::rateOut at a chosen rate.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/EaseIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createWith<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const {
    return tween::rateOut(t, _rate);
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

// EaseIn at the same rate around the reversed inner action; null if there is none.
ActionEase* EaseOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseIn::create(back, _rate) : nullptr;
}

}  // namespace engine
