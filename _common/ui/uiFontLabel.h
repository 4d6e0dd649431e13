#pragma once

#include <cstdint>

#include "_common/ui/NumberCount.h"
#include "engine/text/Label.h"

// The game's font types: colour, base scale and digit grouping of each.
enum TFONTTYPE { FONT_TYPE_1 = 1, FONT_TYPE_2 = 2, FONT_TYPE_3 = 3, FONT_TYPE_4 = 4 };

// The bitmap-font number label of scores, lengths, block numbers, prices and the jewel count.
// Each font type has its own base scale, folded into every scale the caller sets; a new number
// can be counted to in 18 ticks.
class uiFontLabel : public engine::Label {
public:
    static constexpr const char* kFontFile = "fonts/PT_Caption.fnt";
    static constexpr float kTickSeconds = 0.01f;
    static constexpr const char* kCountKey = "uiFontLabel_count";

    // Null when the font cannot be loaded.
    static uiFontLabel* create(TFONTTYPE type);
    using engine::Label::init;
    virtual bool init(TFONTTYPE type);

    void setNumber(unsigned long long value, bool animate);
    [[nodiscard]] unsigned long long getNumber() const { return _targetValue; }

    // Scales are relative to the base scale: setScale(1) shows the type's own size.
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    [[nodiscard]] float getScale() const override;
    // The size the label takes in its parent (its text box times its actual scale). The node's
    // own unscaled box stays available through Node::getContentSize.
    [[nodiscard]] engine::Size getContentSize() const;
    [[nodiscard]] float getBaseScale() const { return _baseScale; }

private:
    void showValue(unsigned long long value);
    void tick();

    float _baseScale = 1.f;
    unsigned long long _targetValue = 0;
    bool _useComma = false;
    NumberCount _count;
};
