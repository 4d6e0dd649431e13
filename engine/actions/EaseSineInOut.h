#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Sine easing that starts and ends slowly.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseSineInOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
