/*
 * Wraps an interval action and supplies a bounce curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce easing that ends slowly.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseBounceOut* clone() const override;
    // Typed as the base because the result is an EaseBounceIn.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
