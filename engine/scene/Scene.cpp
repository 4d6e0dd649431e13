/*
 * Builds a root node whose content size is the current design size, read once during init.
 */
#include "engine/scene/Scene.h"

#include "engine/base/CurrentDesignSize.h"

namespace engine {

Scene* Scene::create() {
    return createWith<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(getCurrentDesignSize());
    return true;
}

}  // namespace engine
