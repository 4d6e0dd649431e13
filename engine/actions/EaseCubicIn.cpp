/*
 * Eases an inner action with the tween::cubicIn curve.
 */
#include "engine/actions/EaseCubicIn.h"

#include "engine/actions/EaseCubicOut.h"
#include "engine/actions/TweenFunction.h"

namespace engine {

EaseCubicIn* EaseCubicIn::create(ActionInterval* action) {
    return createWith<EaseCubicIn>(action);
}

float EaseCubicIn::ease(float t) const {
    return tween::cubicIn(t);
}

// The inner action is cloned too, so the copy does not share it.
EaseCubicIn* EaseCubicIn::clone() const {
    return create(_inner->clone());
}

// Pairs with EaseCubicOut; null without an inner reverse.
ActionEase* EaseCubicIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseCubicOut::create(back) : nullptr;
}

}  // namespace engine
