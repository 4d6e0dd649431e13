#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger. Locations are in design units (origin bottom-left); the view fills them in from
// window pixels.
class Touch : public Ref {
public:
    Touch() = default;

    // The first call also sets the start location.
    void setTouchInfo(intptr_t id, const Vec2& location, const Vec2& locationInView);

    [[nodiscard]] intptr_t getId() const { return _id; }
    [[nodiscard]] Vec2 getLocation() const { return _location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return _previousLocation; }
    [[nodiscard]] Vec2 getStartLocation() const { return _startLocation; }
    [[nodiscard]] Vec2 getDelta() const { return _location - _previousLocation; }
    // Window pixels, origin top-left.
    [[nodiscard]] Vec2 getLocationInView() const { return _locationInView; }

private:
    intptr_t _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
    Vec2 _locationInView;
};

}  // namespace engine
