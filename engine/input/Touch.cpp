/*
 * Updates a touch's current, previous and start locations.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(intptr_t id, const Vec2& location, const Vec2& locationInView) {
    _id = id;
    // The first call has no earlier position, so the delta is zero; x 10 then 14 gives 4.
    _previousLocation = _started ? _location : location;
    _location = location;
    _locationInView = locationInView;
    if (!_started) {
        _startLocation = location;
        _started = true;
    }
}

}  // namespace engine
