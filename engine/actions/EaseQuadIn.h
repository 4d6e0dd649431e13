/*
 * Wraps an interval action and supplies a quad curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Quad easing that starts slowly.
class EaseQuadIn : public ActionEase {
public:
    static EaseQuadIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseQuadIn* clone() const override;
    // Typed as the base because the result is an EaseQuadOut.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
