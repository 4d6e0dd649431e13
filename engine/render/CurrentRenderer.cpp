/*
 * Keeps one unsynchronised, process-wide pointer that stays null until the first set call.
 */
#include "engine/render/CurrentRenderer.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
}  // namespace

void setCurrentRenderer(Renderer* renderer) {
    g_current = renderer;
}

Renderer* getCurrentRenderer() {
    return g_current;
}

}  // namespace engine
