/*
 * Raises a width or height below 1 to 1, so 0x600 becomes 1x600.
 */
#include "engine/backend/NullBackend.h"

namespace engine {

NullBackend::NullBackend(int width, int height)
    : _size(static_cast<float>(width > 0 ? width : 1),
            static_cast<float>(height > 0 ? height : 1)) {
    _renderer.setDesignResolution(_size, Rect(Vec2::ZERO, _size), _size);
}

}  // namespace engine
