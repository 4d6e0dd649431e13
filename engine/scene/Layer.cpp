/*
 * Sizes a node to the current design size and centres its anchor, so rotation and scaling pivot
 * mid-layer.
 */
#include "engine/scene/Layer.h"

#include "engine/base/CurrentDesignSize.h"

namespace engine {

Layer* Layer::create() {
    return createWith<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(getCurrentDesignSize());
    return true;
}

}  // namespace engine
