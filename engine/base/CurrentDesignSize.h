#pragma once

#include "engine/math/Size.h"

namespace engine {

// The design size of the view the frame loop runs with (zero without one). The view keeps it up
// to date; the scene's code reads it here, on the ground floor, rather than in the input room.
void setCurrentDesignSize(const Size& size);
[[nodiscard]] Size getCurrentDesignSize();

}  // namespace engine
