#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class uiFontLabel;

// A jewel icon followed by a number: a fixed price, or (value -1) the player's live balance,
// right-aligned on the node's origin.
class jewelLabel : public engine::Node {
public:
    // Where the balance comes from; the game installs it at start-up (0 until then).
    static void setBalanceSource(std::function<long long()> source);

    static jewelLabel* create(int value, bool dark);
    using engine::Node::init;
    virtual bool init(int value, bool dark);

    void refresh();
    void setValue(int value);

    [[nodiscard]] float getTotalWidth() const { return _totalWidth; }
    [[nodiscard]] uiFontLabel* getNumberLabel() const { return _numberLabel; }
    [[nodiscard]] engine::Sprite* getJewelIcon() const { return _jewelIcon; }

private:
    int _fixedValue = -1;
    uiFontLabel* _numberLabel = nullptr;   // child
    engine::Sprite* _jewelIcon = nullptr;  // child
    float _totalWidth = 0.f;
};
