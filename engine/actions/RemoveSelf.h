#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with cleanup by default, which stops its other actions).
class RemoveSelf : public ActionInstant {
public:
    // `cleanup`: the target's actions and scheduled updates stop as it leaves.
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        _cleanup = cleanup;
        return true;
    }

    void update(float t) override;
    [[nodiscard]] RemoveSelf* clone() const override;
    // Removes again: a removal cannot be undone.
    [[nodiscard]] RemoveSelf* reverse() const override;

private:
    bool _cleanup = true;
};

}  // namespace engine
