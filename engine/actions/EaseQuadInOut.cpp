/*
 * Eases an inner action with the tween::quadInOut curve.
 */
#include "engine/actions/EaseQuadInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseQuadInOut* EaseQuadInOut::create(ActionInterval* action) {
    return createWith<EaseQuadInOut>(action);
}

float EaseQuadInOut::ease(float t) const {
    return tween::quadInOut(t);
}

EaseQuadInOut* EaseQuadInOut::clone() const {
    return create(_inner->clone());
}

// Slow at both ends, so the reverse keeps this class; null if the inner action has no reverse.
ActionEase* EaseQuadInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseQuadInOut::create(back) : nullptr;
}

}  // namespace engine
