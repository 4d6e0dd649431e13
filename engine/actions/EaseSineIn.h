/*
 * Couples an interval action to one fixed timing curve: init() hands the action to the ActionEase
 * base and the ease() override supplies the curve.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine easing that starts slowly.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseSineIn* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
