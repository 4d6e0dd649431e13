/*
 * Wraps an interval action and supplies a two-ended exponential curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential easing that starts and ends slowly.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseExponentialInOut* clone() const override;
    // Typed as the base, though the result is another EaseExponentialInOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
