/*
 * Wraps an interval action and supplies a cubic curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Cubic easing that starts slowly.
class EaseCubicIn : public ActionEase {
public:
    static EaseCubicIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseCubicIn* clone() const override;
    // Typed as the base because the result is an EaseCubicOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
