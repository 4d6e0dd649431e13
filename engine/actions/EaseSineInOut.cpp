/*
 * Feeds sineInOut into a wrapped interval action; reversing turns the inner action round but keeps
 * the curve, which is its own mirror.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/TweenFunction.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createWith<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
    return tween::sineInOut(t);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineInOut::create(back) : nullptr;
}

}  // namespace engine
