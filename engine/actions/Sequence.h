#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another; each starts when the one before it ends, within the same
// frame, so the time left over from one carries into the next.
class Sequence : public ActionInterval {
public:
    // Retains the actions. Null when any action is null.
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    [[nodiscard]] Sequence* reverse() const override;

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        double start;              // seconds from the start of the sequence
        double length;
    };
    // Makes part `index` current (none past the end). Its action and times are copied into
    // the sequence itself, so a step in the middle of a part never reads the parts list.
    void enterPart(std::size_t index);

    // What a step reads first.
    FiniteTimeAction* _currentAction = nullptr;  // _parts[_current].action, or null past the end
    double _currentStart = 0.0;
    double _currentLength = 0.0;
    bool _currentStarted = false;
    std::size_t _current = 0;
    std::vector<Part> _parts;
};

}  // namespace engine
