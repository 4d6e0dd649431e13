#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An ease whose curve is a power of the progress.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    [[nodiscard]] float getRate() const { return _rate; }

protected:
    float _rate = 2.f;
};

}  // namespace engine
