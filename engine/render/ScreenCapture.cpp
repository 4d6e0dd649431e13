/*
 * Passes a capture request on to the current renderer; the callback may be empty, so the branch
 * without a renderer tests it before reporting the failure.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

void captureScreen(const CaptureCallback& callback, const std::string& path) {
    Renderer* renderer = getCurrentRenderer();
    if (!renderer) {
        logError("capture: no renderer, so nothing to capture into %s", path.c_str());
        if (callback) callback(false, path);
        return;
    }
    renderer->requestCapture(path, callback);
}

}  // namespace engine
