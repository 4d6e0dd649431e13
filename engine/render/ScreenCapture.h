#pragma once

#include <string>

#include "engine/render/CaptureCallback.h"

namespace engine {

// Writes the screen to a PNG file at the end of the current frame and calls back with the
// outcome and the path. With no renderer, or one without pixels, the callback reports false
// (at once when there is no renderer at all, else at the end of the frame).
void captureScreen(const CaptureCallback& callback, const std::string& path);

}  // namespace engine
