#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class uiFontLabel;

// The best-score mark and number, centred on the point the node is placed at.
class bestScore : public engine::Node {
public:
    // `dark`: dark text for light backgrounds.
    static bestScore* create(bool dark);
    using engine::Node::init;
    virtual bool init(bool dark);

    [[nodiscard]] float getTotalWidth() const { return totalWidth; }
    [[nodiscard]] uiFontLabel* getNumberLabel() const { return numberLabel; }

private:
    float totalWidth = 0.f;
    uiFontLabel* numberLabel = nullptr;  // child
    engine::Sprite* mark = nullptr;      // child
};
