#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Batches and counts like a GL renderer but touches no GPU: logic tests and --no-render runs
// build and "draw" whole scenes with it. Captures report failure.
class NullRenderer : public Renderer {
public:
    NullRenderer() = default;
};

}  // namespace engine
