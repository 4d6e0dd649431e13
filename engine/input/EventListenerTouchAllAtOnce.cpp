/*
 * Builds listeners for whole touch batches; their callbacks start empty.
 */
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createWith<EventListenerTouchAllAtOnce>();
}

}  // namespace engine
