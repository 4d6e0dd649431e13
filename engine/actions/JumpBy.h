#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by a displacement in a number of parabolic hops of the given height. Other
// movements of the node add up, as with MoveBy.
class JumpBy : public ActionInterval {
public:
    // Fewer than one jump is logged and taken as one.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] JumpBy* clone() const override;
    // Hops back by the opposite displacement, as high and as often.
    [[nodiscard]] JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace engine
