#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Quad easing that starts and ends slowly.
class EaseQuadInOut : public ActionEase {
public:
    static EaseQuadInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }

    [[nodiscard]] EaseQuadInOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
