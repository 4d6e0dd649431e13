/*
 * Samples a keyframe track at an accumulated clock and places the target node there on each step,
 * so progress comes from the summed dt and not from the interval base's duration.
 */
#include "_common/ui/TrackAction.h"

#include "_common/ui/InterpVec3.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kTension = 0.5f;
}

TrackAction* TrackAction::create(TackActionType type) {
    return engine::createWith<TrackAction>(type);
}

TrackAction::TrackAction() : _interp(std::make_unique<InterpVec3>()) {}

TrackAction::~TrackAction() = default;

bool TrackAction::init(TackActionType type) {
    // The enum's values go through unchanged, so they must match the mode numbers of InterpVec3.
    _interp->SetMode(static_cast<int>(type));
    // It never finishes by itself; the duration only satisfies the interval base.
    return initWithDuration(0.f);
}

void TrackAction::addKey(const engine::Vec3& value, float life) {
    _interp->NewKey(value, life);
}

const engine::Vec3* TrackAction::getPos(float) {
    if (_interp->GetNumKey() < 2) return nullptr;
    // The result points into the action and is overwritten by the next call.
    _pos = _interp->Get(_clock, kTension);
    return &_pos;
}

void TrackAction::step(float dt) {
    _clock += dt;
    if (_target && _interp->GetNumKey() >= 2) {
        const engine::Vec3 p = _interp->Get(_clock, kTension);
        _target->setPosition(p.x, p.y);
    }
}
