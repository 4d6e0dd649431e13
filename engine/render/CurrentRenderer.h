#pragma once

namespace engine {

class Renderer;

// The renderer the frame loop draws with (not owned; null means logic-only frames). The director
// sets it; the scene's and the capture's code read it here, below the director.
void setCurrentRenderer(Renderer* renderer);
[[nodiscard]] Renderer* getCurrentRenderer();

}  // namespace engine
