#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    void update(float t) override;
    [[nodiscard]] Hide* clone() const override;
    // A Show.
    [[nodiscard]] ActionInstant* reverse() const override;
};

}  // namespace engine
