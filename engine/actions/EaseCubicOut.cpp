/*
 * Eases an inner action with the tween::cubicOut curve.
 */
#include "engine/actions/EaseCubicOut.h"

#include "engine/actions/EaseCubicIn.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseCubicOut* EaseCubicOut::create(ActionInterval* action) {
    return createWith<EaseCubicOut>(action);
}

float EaseCubicOut::ease(float t) const {
    return tween::cubicOut(t);
}

// The inner action is cloned too, so the copy does not share it.
EaseCubicOut* EaseCubicOut::clone() const {
    return create(_inner->clone());
}

// Pairs with EaseCubicIn; null without an inner reverse.
ActionEase* EaseCubicOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseCubicIn::create(back) : nullptr;
}

}  // namespace engine
