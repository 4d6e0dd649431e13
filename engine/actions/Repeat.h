#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times back to back.
class Repeat : public ActionInterval {
public:
    // Retains `action`; lasts `times` of its duration. Null (with one log line) for null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Repeat* clone() const override;
    // The inner action reversed, as many times; null when it has no reverse.
    [[nodiscard]] Repeat* reverse() const override;

    // The repeated action (owned by the repeat).
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    FiniteTimeAction* _inner = nullptr;  // retained
    // Zero is allowed: the duration is then 0 and the inner action is never started.
    unsigned int _times = 0;
    // Reset by startWithTarget(); stop() raises it to _times, which makes later updates do
    // nothing.
    unsigned int _completed = 0;
};

}  // namespace engine
