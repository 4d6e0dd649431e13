/*
 * Builds keyboard listeners, whose callbacks start empty and are set afterwards.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createWith<EventListenerKeyboard>();
}

}  // namespace engine
