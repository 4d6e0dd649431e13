#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target out to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }

    [[nodiscard]] FadeOut* clone() const override;
    // A fade in over the same time.
    [[nodiscard]] FadeTo* reverse() const override;
};

}  // namespace engine
