/*
 * Eases an inner action with the tween::cubicInOut curve.
 */
#include "engine/actions/EaseCubicInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseCubicInOut* EaseCubicInOut::create(ActionInterval* action) {
    return createWith<EaseCubicInOut>(action);
}

float EaseCubicInOut::ease(float t) const {
    return tween::cubicInOut(t);
}

EaseCubicInOut* EaseCubicInOut::clone() const {
    return create(_inner->clone());
}

// Slow at both ends, so the reverse keeps this class; null if the inner action has no reverse.
ActionEase* EaseCubicInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseCubicInOut::create(back) : nullptr;
}

}  // namespace engine
