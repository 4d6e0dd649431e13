/*
 * Wraps an interval action and supplies a back curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back easing that ends slowly.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseBackOut* clone() const override;
    // Typed as the base because the result is an EaseBackIn.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
