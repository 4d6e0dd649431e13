#pragma once

#include "engine/scene/Action.h"

namespace engine {

// An action with a known duration in seconds; instant actions have zero.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    [[nodiscard]] FiniteTimeAction* clone() const override = 0;
    [[nodiscard]] FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.f;
};

}  // namespace engine
