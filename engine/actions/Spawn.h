#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions together; lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    // Retains the actions. Null when any action is null.
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Spawn* clone() const override;
    // Each action reversed, together; null when one of them has no reverse.
    [[nodiscard]] Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<char> _finished;
};

}  // namespace engine
