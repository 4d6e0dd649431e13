#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step adds dt to the elapsed time and calls
// update(elapsed / duration). The step that reaches the duration calls update(1) exactly, so a
// one-second action at 1/60 s per frame finishes on its 60th frame. Subclasses implement
// update(t) and, when they need the target's starting state, startWithTarget().
class ActionInterval : public FiniteTimeAction {
public:
    // A negative or non-finite duration is logged and taken as 0 (done on the first step).
    bool initWithDuration(float duration);

    // True once the elapsed time reached the duration.
    [[nodiscard]] bool isDone() const override;
    // Starts the clock again at 0; subclasses read the target's starting state here.
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds run since the start.
    [[nodiscard]] float getElapsed() const { return static_cast<float>(_elapsed); }

    [[nodiscard]] ActionInterval* clone() const override = 0;
    [[nodiscard]] ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

    double _elapsed = 0.0;
};

}  // namespace engine
