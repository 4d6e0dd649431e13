/*
 * Runs a stored callable with the action's target.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createWith<CallFuncN>(std::move(function));
}

void CallFuncN::update(float /*t*/) {
    if (!_function) return;
    // Keeps the action, and so _function, alive if the callback drops the last other reference.
    retain();
    _function(_target);
    release();
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const {
    return create(_function);
}

}  // namespace engine
