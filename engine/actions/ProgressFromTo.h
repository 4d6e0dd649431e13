#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a ProgressTimer target's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    ProgressFromTo() = default;
    // Percentages 0..100.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    [[nodiscard]] ProgressFromTo* clone() const override { return create(_duration, _from, _to); }
    // From `to` back to `from`.
    [[nodiscard]] ProgressFromTo* reverse() const override { return create(_duration, _to, _from); }
    void update(float t) override;

protected:
    float _from = 0.f;
    float _to = 100.f;
};

}  // namespace engine
