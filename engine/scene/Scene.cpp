#include "engine/scene/Scene.h"

#include "engine/input/View.h"

namespace engine {

Scene* Scene::create() {
    return createWith<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(View::getCurrentDesignSize());
    return true;
}

}  // namespace engine
