#pragma once

#include <vector>

#include "engine/input/Event.h"

namespace engine {

class Touch;

// A phase of one or more touches; the touches are owned by the view.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(std::move(touches)) {}

    [[nodiscard]] EventCode getEventCode() const { return _code; }
    [[nodiscard]] const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace engine
