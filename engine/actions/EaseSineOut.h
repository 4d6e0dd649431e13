/*
 * Gives ActionEase a curve through ease(); reverse() is typed as ActionEase because its result is
 * an EaseSineIn, not this class.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine easing that ends slowly.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseSineOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
