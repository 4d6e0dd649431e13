#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window grouping node, positioned by its bottom-left corner; screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
