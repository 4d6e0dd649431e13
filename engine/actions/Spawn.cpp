/*
 * Runs a list of actions side by side on one target. Overall progress is turned into seconds and
 * then into each action's own progress, so shorter actions end earlier. The _finished flags, one
 * per action in the same order, keep an ended action from being updated or stopped again before
 * the next start.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Seconds of tolerance for float rounding when deciding that an action has reached its end.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    return createWith<Spawn>(std::move(actions));
}

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        logError("Spawn: a null action in the list; no spawn made");
        return false;
    }
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        // An empty list leaves the duration at 0.
        longest = std::max(longest, action->getDuration());
    }
    _actions = std::move(actions);
    _finished.assign(_actions.size(), 0);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), 0);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Actions that ended during update() were stopped there, so just the rest are stopped
        // here. Marking them all finished makes later updates do nothing.
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = 1;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now =
        t >= 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const double length = action->getDuration();
        if (t >= 1.f || now + kTimeSlack >= length) {
            // Set before the calls below, so a stop() of the spawn made from inside them doesn't
            // stop this action twice.
            _finished[i] = 1;
            action->update(1.f);
            action->stop();
        } else {
            // With lengths 1 and 4, t 0.5 is second 2: the first action is finished and the second
            // gets 2 / 4 = 0.5. For t of 0 or more, a zero length takes the branch above and is
            // never a divisor.
            action->update(static_cast<float>(now / length));
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (const FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(std::move(copies));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (const FiniteTimeAction* action : _actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            logError("Spawn::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(std::move(reversed));
}

}  // namespace engine
