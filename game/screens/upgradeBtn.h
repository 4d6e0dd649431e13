#pragma once

#include "_common/ui/spriteButton.h"
#include "engine/math/Color.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine
class jewelLabel;
struct ITEM_DATA;

// The button at the right end of a list row, in three styles: a price to upgrade an item, a
// video to watch for jewels, or an on/off switch.
class upgradeBtn : public spriteButton {
public:
    static upgradeBtn* create(bool video);
    static upgradeBtn* createOnOff();
    using spriteButton::init;
    virtual bool init(bool video, bool onOff);

    // Price style: the item's next price and whether it is affordable, or "max".
    void reset(const ITEM_DATA& item);
    // Tints the button after a row colour; returns the light colour for the row's texts.
    engine::Color3B applyColor(const engine::Color3B& colour);
    // Video style: enabled with its outline; on/off style: the switch state.
    void setOn(bool on);
    // Fits the text in the face: scaled down a little, else wrapped at a smaller size.
    void resetTextScale();

    // Each channel keeps `rate` of its distance from white.
    [[nodiscard]] static engine::Color3B getColorWithRate(const engine::Color3B& colour,
                                                          float rate);

    [[nodiscard]] engine::Label* getTextLabel() const { return textLabel; }
    [[nodiscard]] jewelLabel* getPriceLabel() const { return priceLabel; }
    [[nodiscard]] engine::Scale9Sprite* getOutlineBox() const { return outlineBox; }
    [[nodiscard]] bool getIsOn() const { return isOn; }

    static constexpr float TEXT_WIDTH = 140.f;
    static constexpr float TEXT_HEIGHT = 50.f;
    // The wrapped text's size never goes below this.
    static constexpr int MIN_WRAPPED_SIZE = 12;

private:
    void setText(const char* key);

    engine::Scale9Sprite* faceBox = nullptr;       // child (the face)
    engine::Scale9Sprite* highlightBox = nullptr;  // child, or null in on/off style
    engine::Scale9Sprite* outlineBox = nullptr;    // child
    engine::Label* textLabel = nullptr;            // child
    jewelLabel* priceLabel = nullptr;              // child, price style only
    bool isVideo = false;
    bool isOnOff = false;
    bool isOn = false;
    engine::Color3B lastColour{240, 240, 240};  // the row colour of the last applyColor
};
