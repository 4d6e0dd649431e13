#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // Succeeds even for an empty function, which update then skips.
    bool init(std::function<void()> function) {
        _function = std::move(function);
        return true;
    }

    void update(float t) override;
    [[nodiscard]] CallFunc* clone() const override;
    // Calls the same function: a call cannot be undone.
    [[nodiscard]] CallFunc* reverse() const override;

private:
    std::function<void()> _function;
};

}  // namespace engine
