/*
 * Gives the overlay screens their shared creation and their way to close.
 */
#include "game/screens/baseOverlay.h"

#include "engine/base/Ref.h"

baseOverlay* baseOverlay::create() {
    return engine::createWith<baseOverlay>();
}

bool baseOverlay::init() {
    return engine::Node::init();
}

void baseOverlay::selfClose() {
    removeFromParent();
}
