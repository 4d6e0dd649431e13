/*
 * Wraps an interval action and supplies an exponential curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential easing that starts slowly.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseExponentialIn* clone() const override;
    // Typed as the base because the result is an EaseExponentialOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
