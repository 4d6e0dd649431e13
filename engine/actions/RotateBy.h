#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RotateBy* clone() const override;
    // Turns by the opposite angle.
    [[nodiscard]] RotateBy* reverse() const override;

private:
    float _delta = 0.f;
    float _startAngle = 0.f;
};

}  // namespace engine
