/*
 * Toggles a node's visibility from the progress value, remembering at start how it was and putting
 * that back at the end or on stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return createWith<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    if (blinks < 1) {
        logError("Blink: %d blinks is not valid; using 1", blinks);
        blinks = 1;
    }
    _blinks = blinks;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Needs a non-null target; a node hidden at the start ends hidden.
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target) return;
    if (t >= 1.f) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(_blinks);
    // With 2 blinks slice is 0.5: t 0.6 leaves 0.1, hidden; t 0.8 leaves 0.3, above 0.25, shown.
    const float within = std::fmod(t, slice);
    _target->setVisible(within > slice * 0.5f);
}

void Blink::stop() {
    // Restored before the base stop because this needs _target.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(_duration, _blinks);
}

Blink* Blink::reverse() const {
    return create(_duration, _blinks);
}

}  // namespace engine
