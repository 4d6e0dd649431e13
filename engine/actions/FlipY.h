#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a Sprite target's vertical flip at once.
class FlipY : public ActionInstant {
public:
    FlipY() = default;
    static FlipY* create(bool flipped);

    [[nodiscard]] FlipY* clone() const override { return create(_flipped); }
    // Sets the opposite flip.
    [[nodiscard]] FlipY* reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    bool _flipped = false;
};

}  // namespace engine
