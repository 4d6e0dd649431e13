#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    // Accepts an empty function; update then does nothing.
    bool init(std::function<void(Node*)> function) {
        _function = std::move(function);
        return true;
    }

    void update(float t) override;
    [[nodiscard]] CallFuncN* clone() const override;
    // Calls the same function: a call cannot be undone.
    [[nodiscard]] CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> _function;
};

}  // namespace engine
