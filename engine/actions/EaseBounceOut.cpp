/*
 * Eases an inner action with the tween::bounceOut curve.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createWith<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
    return tween::bounceOut(t);
}

EaseBounceOut* EaseBounceOut::clone() const {
    return create(_inner->clone());
}

// Reverses the inner action and moves the bounce to the other end with EaseBounceIn; null if there
// is no inner reverse.
ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceIn::create(back) : nullptr;
}

}  // namespace engine
