/*
 * Feeds sineOut into a wrapped interval action; the reverse puts EaseSineIn around the reversed
 * inner action, because a slow end played backwards is a slow start.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseSineIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createWith<EaseSineOut>(action);
}

float EaseSineOut::ease(float t) const {
    return tween::sineOut(t);
}

EaseSineOut* EaseSineOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineIn::create(back) : nullptr;
}

}  // namespace engine
