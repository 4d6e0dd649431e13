#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped; never done.
class RepeatForever : public ActionInterval {
public:
    // Retains `action`. Null (with one log line) for null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    [[nodiscard]] bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    [[nodiscard]] RepeatForever* clone() const override;
    // The inner action reversed, forever; null when it has no reverse.
    [[nodiscard]] RepeatForever* reverse() const override;

    // The repeated action (owned by the repeat).
    [[nodiscard]] ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
