/*
 * Plays a list of actions on one timeline. Each part is stored with its start second and length,
 * and update() turns overall progress into seconds, finishes the parts that have ended and passes
 * local progress to the current one. The current part moves only forward until the next
 * startWithTarget().
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Seconds of tolerance, so that float rounding in t or the duration can't hold a part open just
// short of its end.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return createWith<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
    // Checked before anything is retained, so a refused list leaves no references behind.
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        logError("Sequence: a null action in the list; no sequence made");
        return false;
    }
    double total = 0.0;
    _parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        action->retain();
        // The running total becomes the part's start: lengths 1 and 2 give starts 0 and 1, and a
        // duration of 3.
        _parts.push_back({action, total, action->getDuration()});
        total += action->getDuration();
    }
    enterPart(0);
    return initWithDuration(static_cast<float>(total));
}

void Sequence::enterPart(std::size_t index) {
    _current = index;
    if (index < _parts.size()) {
        const Part& part = _parts[index];
        _currentAction = part.action;
        _currentStart = part.start;
        _currentLength = part.length;
    } else {
        _currentAction = nullptr;
    }
}

Sequence::~Sequence() {
    for (const Part& part : _parts) part.action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    enterPart(0);
    _currentStarted = false;
}

void Sequence::stop() {
    // Earlier parts were stopped as they finished and later ones never started, so at most one
    // needs stopping.
    if (_currentAction && _currentStarted) _currentAction->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now =
        t >= 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    // With lengths 1 and 2, t 0.5 is second 1.5: part 0 is finished, then part 1 starts and gets
    // (1.5 - 1) / 2 = 0.25.
    while (FiniteTimeAction* action = _currentAction) {
        if (!_currentStarted) {
            if (!_target) return;
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        if (t >= 1.f || now + kTimeSlack >= _currentStart + _currentLength) {
            // A part that a long frame jumps over still gets its start, final update and stop, so
            // its end state is applied.
            action->update(1.f);
            action->stop();
            enterPart(_current + 1);
            _currentStarted = false;
            continue;
        }
        const double local = _currentLength > 0.0 ? (now - _currentStart) / _currentLength : 1.0;
        // The tolerance can start a part slightly early, making local a little negative.
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_parts.size());
    for (const Part& part : _parts) copies.push_back(part.action->clone());
    return create(std::move(copies));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_parts.size());
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) {
            logError("Sequence::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(std::move(reversed));
}

}  // namespace engine
