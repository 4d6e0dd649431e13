/*
 * Wraps an interval action and supplies a bounce curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce easing that starts slowly.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseBounceIn* clone() const override;
    // Typed as the base because the result is an EaseBounceOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
