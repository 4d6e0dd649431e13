#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops the target to a position; the displacement is fixed when the action starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    [[nodiscard]] JumpTo* clone() const override;
    // Hops back by the displacement worked out at the start.
    [[nodiscard]] JumpBy* reverse() const override;

private:
    Vec2 _endPosition;
};

}  // namespace engine
