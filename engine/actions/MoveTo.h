#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position; the displacement is fixed when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] MoveTo* clone() const override;
    // Moves back by the displacement worked out at the start (none before it started).
    [[nodiscard]] MoveBy* reverse() const override;

private:
    Vec2 _endPosition;
    Vec2 _originalStart;
};

}  // namespace engine
