#pragma once

#include "engine/scene/Action.h"

namespace engine {

// An action with a known duration in seconds; instant actions have zero.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return _duration; }
    // Changes the length of an action that has not started; a running one reads it each step.
    void setDuration(float duration) { _duration = duration; }

    // A new autoreleased action like this one as it was made (not as far as it has run).
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    // A new autoreleased action that undoes this one over the same time; null where there is
    // no way back.
    [[nodiscard]] FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.f;
};

}  // namespace engine
