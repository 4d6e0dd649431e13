#pragma once

#include "engine/scene/Scale9Sprite.h"

// The dark rounded box with a thin coloured outline that frames list rows and alerts.
class edgeRoundBox : public engine::Scale9Sprite {
public:
    static edgeRoundBox* create(const engine::Size& size);
    using engine::Scale9Sprite::init;
    virtual bool init(const engine::Size& size);

    void setSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getSize() const { return getContentSize(); }
    // Outline in the colour of a block showing `number` (pale); 0 hides it. Returns the block
    // colour, or the box's own colour for 0.
    engine::Color3B setColorWithNum(int number);

    [[nodiscard]] engine::Scale9Sprite* getEdgeBox() const { return _edgeBox; }

private:
    engine::Scale9Sprite* _edgeBox = nullptr;  // child
};
