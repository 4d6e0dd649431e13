#include "engine/scene/Layer.h"

#include "engine/input/View.h"

namespace engine {

Layer* Layer::create() {
    return createWith<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(View::getCurrentDesignSize());
    return true;
}

}  // namespace engine
