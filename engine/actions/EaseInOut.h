#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Power easing (progress to the power of the rate) that starts and ends slowly.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }

    [[nodiscard]] EaseInOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
