/*
 * Eases an inner action with the tween::bounceInOut curve.
 */
#include "engine/actions/EaseBounceInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return createWith<EaseBounceInOut>(action);
}

float EaseBounceInOut::ease(float t) const {
    return tween::bounceInOut(t);
}

EaseBounceInOut* EaseBounceInOut::clone() const {
    return create(_inner->clone());
}

// The curve serves both directions, so just the inner action is reversed; null if that gives
// nothing to wrap.
ActionEase* EaseBounceInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceInOut::create(back) : nullptr;
}

}  // namespace engine
