#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target in to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }

    [[nodiscard]] FadeIn* clone() const override;
    // A fade out over the same time.
    [[nodiscard]] FadeTo* reverse() const override;
};

}  // namespace engine
