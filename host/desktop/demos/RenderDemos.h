#pragma once

#include <string>

namespace engine {
class Scene;
}

// The demo scene of one engine feature by name (sprites, text, particles, clipping, and the UI
// toolkit's list, buttons, labels, effects); null for
// an unknown name.
engine::Scene* createRenderDemo(const std::string& name);
