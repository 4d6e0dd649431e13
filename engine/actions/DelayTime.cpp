/*
 * Lets time pass without touching the target.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createWith<DelayTime>(duration);
}

void DelayTime::update(float /*t*/) {}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

// A wait is the same backwards, so this equals clone.
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

}  // namespace engine
