/*
 * Detaches the target from its parent in update(). Removal has no opposite here, so the reverse is
 * another removal with the same cleanup choice.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWith<RemoveSelf>(cleanup);
}

void RemoveSelf::update(float /*t*/) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
    return create(_cleanup);
}

}  // namespace engine
