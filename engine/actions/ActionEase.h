#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action and bends its timing through an easing curve.
class ActionEase : public ActionInterval {
public:
    // Retains `action` and takes its duration; false (with one log line) for null.
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The eased action (owned by the ease).
    [[nodiscard]] ActionInterval* getInnerAction() const { return _inner; }

    [[nodiscard]] ActionEase* clone() const override = 0;
    [[nodiscard]] ActionEase* reverse() const override = 0;

protected:
    // The curve: eased progress for progress t.
    [[nodiscard]] virtual float ease(float t) const = 0;
    // The inner action reversed, or null (then the ease has no reverse either).
    [[nodiscard]] ActionInterval* reversedInner() const;

    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
