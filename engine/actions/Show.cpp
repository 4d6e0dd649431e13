/*
 * Turns a node's visibility on in its update, whatever the progress value, and gives Hide as its
 * reverse.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createWith<Show>();
}

void Show::update(float /*t*/) {
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace engine
