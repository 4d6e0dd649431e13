/*
 * Eases an inner action with the tween::quadOut curve.
 */
#include "engine/actions/EaseQuadOut.h"

#include "engine/actions/EaseQuadIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseQuadOut* EaseQuadOut::create(ActionInterval* action) {
    return createWith<EaseQuadOut>(action);
}

float EaseQuadOut::ease(float t) const {
    return tween::quadOut(t);
}

// Clones the inner action as well, so the copy does not share it.
EaseQuadOut* EaseQuadOut::clone() const {
    return create(_inner->clone());
}

// Pairs with EaseQuadIn; null without an inner reverse.
ActionEase* EaseQuadOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseQuadIn::create(back) : nullptr;
}

}  // namespace engine
