#pragma once

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec3.h"

class InterpVec3;

// The interpolation mode of a track.
enum TackActionType { TRACK_STEP = 0, TRACK_LINEAR = 1, TRACK_CARDINAL = 2 };

// Moves a node along a keyframe track (x and y; z is ignored) until it is stopped.
class TrackAction : public engine::ActionInterval {
public:
    static TrackAction* create(TackActionType type);
    bool init(TackActionType type);
    TrackAction();
    ~TrackAction() override;

    void addKey(const engine::Vec3& value, float life);
    // The point at the action's own clock; null with fewer than two keys.
    [[nodiscard]] const engine::Vec3* getPos(float ignored);

    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    // A track is not copied or played backwards.
    [[nodiscard]] TrackAction* clone() const override { return nullptr; }
    [[nodiscard]] TrackAction* reverse() const override { return nullptr; }

    [[nodiscard]] float getClock() const { return _clock; }

private:
    std::unique_ptr<InterpVec3> _interp;
    float _clock = 0.f;
    engine::Vec3 _pos;
};
