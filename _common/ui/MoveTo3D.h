#pragma once

#include "_common/ui/MoveBy3D.h"

// Moves a node to a 3D position over the duration.
class MoveTo3D : public MoveBy3D {
public:
    static MoveTo3D* create(float duration, const engine::Vec3& position);
    bool init(float duration, const engine::Vec3& position);

    void startWithTarget(engine::Node* target) override;
    [[nodiscard]] MoveTo3D* clone() const override;

private:
    engine::Vec3 _endPosition;
};
