#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; mostly a spacer inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    // Overridden with an empty body; the duration does the work.
    void update(float t) override;
    [[nodiscard]] DelayTime* clone() const override;
    // The same wait.
    [[nodiscard]] DelayTime* reverse() const override;
};

}  // namespace engine
