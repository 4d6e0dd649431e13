#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Sets a Sprite target's horizontal flip at once.
class FlipX : public ActionInstant {
public:
    FlipX() = default;
    static FlipX* create(bool flipped);

    [[nodiscard]] FlipX* clone() const override { return create(_flipped); }
    // Sets the opposite flip.
    [[nodiscard]] FlipX* reverse() const override { return create(!_flipped); }
    void update(float t) override;

private:
    bool _flipped = false;
};

}  // namespace engine
