#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Elastic easing (a decaying spring) that starts slowly; period is the spring's swing length.
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

    [[nodiscard]] EaseElasticIn* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    [[nodiscard]] float ease(float t) const override;

private:
    float _period = 0.3f;
};

}  // namespace engine
