#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

// Hears keys going down and up; every available listener hears each key unless one stops it.
class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    [[nodiscard]] bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;
};

}  // namespace engine
