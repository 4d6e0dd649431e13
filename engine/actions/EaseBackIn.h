/*
 * Wraps an interval action and supplies a back curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back easing that starts slowly.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseBackIn* clone() const override;
    // Typed as the base because the result is an EaseBackOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
