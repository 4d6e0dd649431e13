/*
 * Restarts an inner action whenever it finishes. Time reaches the inner action through step(),
 * which bypasses update(), and time left over from one round is passed to the next so that the
 * rhythm does not drift.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// A step far longer than the inner action must not spin without end.
constexpr int kMaxRestartsPerStep = 10000;
// Leftovers this small are treated as rounding and dropped.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWith<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        logError("RepeatForever: null action");
        return false;
    }
    // Balanced by the release in the destructor, which skips it when init() failed on null and
    // _inner was never set.
    action->retain();
    _inner = action;
    // The length of one round, not of the endless whole.
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    for (int restarts = 0; _inner->isDone() && restarts < kMaxRestartsPerStep; ++restarts) {
        // Carry the time beyond the end into the next round.
        const double over = static_cast<double>(_inner->getElapsed()) - _inner->getDuration();
        _inner->stop();
        // Ending a round can leave this action without a target, so no further round is started.
        if (!_target) return;
        _inner->startWithTarget(_target);
        // The next round is already started at this point. An inner action of zero duration would
        // finish again at once, so it gets one restart per step.
        if (_inner->getDuration() <= 0.f || over <= kTimeSlack) break;
        // An inner action of 1 second with 2.5 elapsed hands 1.5 to the new round, which may
        // finish too and loop again.
        _inner->step(static_cast<float>(over));
    }
}

void RepeatForever::update(float /*t*/) {}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = _inner->reverse();
    // An inner action without a reverse makes this one irreversible too, reported as null.
    return back ? create(back) : nullptr;
}

}  // namespace engine
