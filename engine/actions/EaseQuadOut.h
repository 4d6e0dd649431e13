/*
 * Wraps an interval action and supplies a quad curve through ease.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Quad easing that ends slowly.
class EaseQuadOut : public ActionEase {
public:
    static EaseQuadOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseQuadOut* clone() const override;
    // Typed as the base because the result is an EaseQuadIn.
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
