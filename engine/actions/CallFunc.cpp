#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createWith<CallFunc>(std::move(function));
}

void CallFunc::update(float /*t*/) {
    if (!_function) return;
    // Hold this action: the function may stop it (and everything else on the node).
    retain();
    _function();
    release();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    return create(_function);
}

}  // namespace engine
