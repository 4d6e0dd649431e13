#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with cleanup by default, which stops its other actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) {
        _cleanup = cleanup;
        return true;
    }

    void update(float t) override;
    [[nodiscard]] RemoveSelf* clone() const override;
    [[nodiscard]] RemoveSelf* reverse() const override;

private:
    bool _cleanup = true;
};

}  // namespace engine
