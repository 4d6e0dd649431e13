#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Happens in one go on its first step (update(1)); zero duration.
class ActionInstant : public FiniteTimeAction {
public:
    // True after the first step.
    [[nodiscard]] bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    [[nodiscard]] ActionInstant* clone() const override = 0;
    [[nodiscard]] ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;
};

}  // namespace engine
