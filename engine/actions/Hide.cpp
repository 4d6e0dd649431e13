/*
 * Turns the target's visibility off in update(); the reverse is a Show, whatever the visibility
 * was before hiding.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return createWith<Hide>();
}

void Hide::update(float /*t*/) {
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace engine
