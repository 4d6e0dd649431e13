/*
 * Wraps an interval action and supplies a cubic curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Cubic easing that ends slowly.
class EaseCubicOut : public ActionEase {
public:
    static EaseCubicOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseCubicOut* clone() const override;
    // Typed as the base because the result is an EaseCubicIn.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
