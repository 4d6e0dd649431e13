/*
 * Plays an inner action several times by mapping the overall progress onto rounds. update()
 * finishes the rounds that have been passed, starting the next after each, then gives the current
 * round its fraction. _completed decides whether the inner action still needs updating or
 * stopping.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Lets a round count as finished when rounding leaves the position just short of a whole number.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createWith<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        logError("Repeat: null action");
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update() has already stopped the inner action, so it is not stopped
    // again here.
    if (_completed < _times) _inner->stop();
    _completed = _times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // With 3 rounds, t = 0.5 gives 1.5: one round is finished and the second is set to 0.5.
    const double position =
        t >= 1.f ? static_cast<double>(_times) : static_cast<double>(t) * _times;
    while (_completed < _times && position + kTimeSlack >= _completed + 1.0) {
        _inner->update(1.f);
        _inner->stop();
        ++_completed;
        if (_completed < _times) {
            // Finishing a round can leave this action without a target, and then there is nothing
            // to start the next round on.
            if (!_target) return;
            _inner->startWithTarget(_target);
        }
    }
    if (_completed < _times) {
        // The slack can finish a round slightly early, making the difference a tiny negative
        // number that is clamped to 0.
        _inner->update(static_cast<float>(std::clamp(position - _completed, 0.0, 1.0)));
    }
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    if (!back) return nullptr;
    return create(back, _times);
}

}  // namespace engine
