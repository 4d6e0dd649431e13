#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scales by the given factors.
class ScaleBy : public ScaleTo {
public:
    // The same factor for x and y.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    [[nodiscard]] ScaleBy* clone() const override;
    // Divides by the factors; a zero factor reverses to 1 (there is no way back from 0).
    [[nodiscard]] ScaleBy* reverse() const override;

private:
    float _factorX = 1.f;
    float _factorY = 1.f;
};

}  // namespace engine
