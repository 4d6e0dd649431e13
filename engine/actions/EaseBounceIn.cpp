/*
 * Eases an inner action with the tween::bounceIn curve.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createWith<EaseBounceIn>(action);
}

float EaseBounceIn::ease(float t) const {
    return tween::bounceIn(t);
}

EaseBounceIn* EaseBounceIn::clone() const {
    return create(_inner->clone());
}

// Reverses the inner action and moves the bounce to the other end with EaseBounceOut; null if
// there is no inner reverse.
ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceOut::create(back) : nullptr;
}

}  // namespace engine
