#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees, the short way round.
class RotateTo : public ActionInterval {
public:
    // Positive degrees are clockwise.
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RotateTo* clone() const override;
    // Turns back to the angle it started from.
    [[nodiscard]] RotateTo* reverse() const override;

private:
    float _endAngle = 0.f;
    float _startAngle = 0.f;
    float _diff = 0.f;
};

}  // namespace engine
