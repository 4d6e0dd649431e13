/*
 * Drives a retained inner action with eased progress, taking over its duration and forwarding
 * start and stop.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("ActionEase: null action");
        return false;
    }
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so the inner action gets exactly 1 even if ease(1) would be
    // slightly off.
    _inner->update(t >= 1.f ? 1.f : ease(t));
}

ActionInterval* ActionEase::reversedInner() const {
    return _inner->reverse();
}

}  // namespace engine
