/*
 * Eases an inner action with the tween::backOut curve.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createWith<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    return tween::backOut(t);
}

EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

// A slow end played backwards is a slow start, hence EaseBackIn; null if the inner action has no
// reverse.
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackIn::create(back) : nullptr;
}

}  // namespace engine
