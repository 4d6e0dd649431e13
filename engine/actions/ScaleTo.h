#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    // The same scale for x and y.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] ScaleTo* clone() const override;
    // Scales back to where it started (1 before it started).
    [[nodiscard]] ScaleTo* reverse() const override;

protected:
    float _startX = 1.f;
    float _startY = 1.f;
    float _endX = 1.f;
    float _endY = 1.f;
};

}  // namespace engine
