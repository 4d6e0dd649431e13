/*
 * Eases an inner action with tween::rateInOut at a chosen rate.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createWith<EaseInOut>(action, rate);
}

float EaseInOut::ease(float t) const {
    return tween::rateInOut(t, _rate);
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

// Same class and rate around the reversed inner action; null if there is none.
ActionEase* EaseInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseInOut::create(back, _rate) : nullptr;
}

}  // namespace engine
