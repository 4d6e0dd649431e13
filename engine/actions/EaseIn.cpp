/*
 * Eases an inner action with tween::rateIn at a chosen rate.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/EaseOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createWith<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const {
    return tween::rateIn(t, _rate);
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

// EaseOut at the same rate around the reversed inner action; null if there is none.
ActionEase* EaseIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseOut::create(back, _rate) : nullptr;
}

}  // namespace engine
