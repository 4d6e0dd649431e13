#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// A pulsing text in a translucent box (the title's start prompt, the game over's hint).
class textMsgLabel : public engine::Node {
public:
    static textMsgLabel* create(const std::string& text);
    using engine::Node::init;
    virtual bool init(const std::string& text);

    [[nodiscard]] engine::Label* getLabel() const { return _label; }

private:
    engine::Label* _label = nullptr;  // child of the box
};
