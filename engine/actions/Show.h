#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    void update(float t) override;
    [[nodiscard]] Show* clone() const override;
    // A Hide.
    [[nodiscard]] ActionInstant* reverse() const override;
};

}  // namespace engine
