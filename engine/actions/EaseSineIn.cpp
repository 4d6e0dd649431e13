/*
 * Eases an inner action with the tween::sineIn curve.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createWith<EaseSineIn>(action);
}

float EaseSineIn::ease(float t) const {
    return tween::sineIn(t);
}

EaseSineIn* EaseSineIn::clone() const {
    return create(_inner->clone());
}

// A slow start played backwards is a slow end, hence EaseSineOut; null if the inner action has no
// reverse.
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineOut::create(back) : nullptr;
}

}  // namespace engine
