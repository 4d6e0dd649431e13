#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-6;
}  // namespace

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return createWith<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        logError("Sequence: a null action in the list; no sequence made");
        return false;
    }
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        _starts.push_back(total);
        total += action->getDuration();
    }
    _actions = std::move(actions);
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now =
        t >= 1.f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            if (!_target) return;
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        const double start = _starts[_current];
        const double length = action->getDuration();
        if (t >= 1.f || now + kTimeSlack >= start + length) {
            action->update(1.f);
            action->stop();
            ++_current;
            _currentStarted = false;
            continue;
        }
        const double local = length > 0.0 ? (now - start) / length : 1.0;
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (const FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(std::move(copies));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            logError("Sequence::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(std::move(reversed));
}

}  // namespace engine
