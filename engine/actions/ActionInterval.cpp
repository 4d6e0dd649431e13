/*
 * Turns frame times into progress for update(), and marks the action done on the step that reaches
 * 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Per-frame float steps summed in double fall a hair short of a decimal duration.
constexpr double kTimeSlack = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.f) {
        logError("ActionInterval: duration %g is not valid; using 0",
                 static_cast<double>(duration));
        duration = 0.f;
    }
    _duration = duration;
    _elapsed = 0.0;
    _done = false;
    return true;
}

bool ActionInterval::isDone() const {
    return _done;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

void ActionInterval::step(float dt) {
    // A negative dt counts as zero, so progress never runs backwards.
    _elapsed += std::max(0.f, dt);
    float t = 1.f;
    // A zero duration keeps t at 1 and finishes on the first step. With a duration of 1, an
    // elapsed 0.9999995 also counts as the end.
    if (_duration > 0.f && _elapsed + kTimeSlack < _duration) {
        t = std::clamp(static_cast<float>(_elapsed / _duration), 0.f, 1.f);
    }
    _done = t >= 1.f;
    update(t);
}

}  // namespace engine
