/*
 * Eases an inner action with the tween::backIn curve.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createWith<EaseBackIn>(action);
}

float EaseBackIn::ease(float t) const {
    return tween::backIn(t);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(_inner->clone());
}

// A slow start played backwards is a slow end, hence EaseBackOut; null if the inner action has no
// reverse.
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackOut::create(back) : nullptr;
}

}  // namespace engine
