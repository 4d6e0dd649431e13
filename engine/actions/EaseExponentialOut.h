/*
 * Wraps an interval action and supplies an exponential curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential easing that ends slowly.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseExponentialOut* clone() const override;
    // Typed as the base because the result is an EaseExponentialIn.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
