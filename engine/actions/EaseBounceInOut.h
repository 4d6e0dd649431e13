/*
 * Wraps an interval action and supplies a two-ended bounce curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Bounce easing that starts and ends slowly.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseBounceInOut* clone() const override;
    // Typed as the base, though the result is another EaseBounceInOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
