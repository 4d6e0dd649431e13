#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec3.h"

// Moves a node by a 3D offset over the duration. Other movements of the same node during it
// add up rather than being overwritten.
class MoveBy3D : public engine::ActionInterval {
public:
    static MoveBy3D* create(float duration, const engine::Vec3& delta);
    bool init(float duration, const engine::Vec3& delta);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    [[nodiscard]] MoveBy3D* clone() const override;
    // The same duration with the offset negated (for a MoveTo3D: the one worked out at start).
    [[nodiscard]] MoveBy3D* reverse() const override;

protected:
    engine::Vec3 _delta;
    engine::Vec3 _startPosition;
    engine::Vec3 _previousPosition;
};
