#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// One page of the help: a picture with its caption, or (page 4) the list of items.
class helpPageNode : public engine::Node {
public:
    static helpPageNode* create(int page);
    using engine::Node::init;
    virtual bool init(int page);
    void makeItemDesc();

    [[nodiscard]] engine::Node* getPicture() const { return picture; }
    [[nodiscard]] engine::Label* getCaption() const { return caption; }

    static constexpr float WIDTH = 460.f;
    static constexpr float HEIGHT = 610.f;
    static constexpr float DESC_MAX_HEIGHT = 70.f;
    // The descriptions' shrinking stops here, fitting or not.
    static constexpr int DESC_MIN_SIZE = 12;

private:
    engine::Node* picture = nullptr;   // child
    engine::Label* caption = nullptr;  // on the picture
};
