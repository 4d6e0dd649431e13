/*
 * Holds an inner action and a round count, and owns one reference to the inner action from init()
 * until destruction.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times back to back.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Repeat* clone() const override;
    [[nodiscard]] Repeat* reverse() const override;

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
