#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a ProgressTimer target's percentage from where it is to a value.
class ProgressTo : public ActionInterval {
public:
    ProgressTo() = default;
    // A percentage 0..100; the start is read from the target when the action starts.
    static ProgressTo* create(float duration, float percentage);

    [[nodiscard]] ProgressTo* clone() const override { return create(_duration, _to); }
    // No meaningful reverse without knowing the start.
    [[nodiscard]] ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _from = 0.f;
    float _to = 100.f;
};

}  // namespace engine
