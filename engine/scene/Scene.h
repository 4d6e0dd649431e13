#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs: covers the window (design size), positioned by its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
