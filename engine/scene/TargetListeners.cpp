#include "engine/scene/TargetListeners.h"

namespace engine {

namespace {
// Never reset: nodes released during static destruction still reach the dispatcher.
TargetListeners* g_shared = nullptr;
}  // namespace

TargetListeners* TargetListeners::getShared() {
    return g_shared;
}

void TargetListeners::setShared(TargetListeners* listeners) {
    g_shared = listeners;
}

}  // namespace engine
