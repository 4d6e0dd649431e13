/*
 * Eases an inner action with the tween::quadIn curve.
 */
#include "engine/actions/EaseQuadIn.h"

#include "engine/actions/EaseQuadOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseQuadIn* EaseQuadIn::create(ActionInterval* action) {
    return createWith<EaseQuadIn>(action);
}

float EaseQuadIn::ease(float t) const {
    return tween::quadIn(t);
}

// Clones the inner action as well, so the copy does not share it.
EaseQuadIn* EaseQuadIn::clone() const {
    return create(_inner->clone());
}

// Pairs with EaseQuadOut; null without an inner reverse.
ActionEase* EaseQuadIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseQuadOut::create(back) : nullptr;
}

}  // namespace engine
