/*
 * Draws a list row's button in one of three forms: an upgrade with its price, a video offer, or an
 * on/off switch. The form is fixed in init, and the later calls branch on it: reset fills the
 * upgrade form from an item, while setOn serves the other two. applyColor tints the parts and
 * remembers the colour, which setOn needs to bring a switch back from grey. Whatever changes the
 * text must be followed by resetTextScale, since setText does not fit it to the button.
 */
#include "game/screens/upgradeBtn.h"

#include "_common/ui/BlockColor.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/jewelLabel.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/progress/ITEM_DATA.h"
#include "game/screens/screenKit.h"

namespace {

constexpr int Z_PARTS = 100;  // text, price and its clip above the button's face

constexpr engine::Size FACE{160.f, 100.f};

// Passes null through, so a missing picture can be checked after the call.
engine::Scale9Sprite* sized(engine::Scale9Sprite* s, engine::Size size) {
    if (s) s->setContentSize(size);
    return s;
}

}  // namespace

upgradeBtn* upgradeBtn::create(bool video) {
    return engine::createWith<upgradeBtn>(video, false);
}

upgradeBtn* upgradeBtn::createOnOff() {
    return engine::createWith<upgradeBtn>(false, true);
}

bool upgradeBtn::init(bool video, bool onOff) {
    isVideo = video;
    isOnOff = onOff;
    faceBox = sized(screenKit::roundBox(), FACE);
    // The face is the one picture the button cannot do without; highlight and outline may be null
    // from here on.
    if (!faceBox || !initWithScale9(faceBox)) return false;
    if (!isOnOff) {
        highlightBox = sized(engine::Scale9Sprite::createWithSpriteFrameName(
                                 "round_box_16_40_h", engine::Rect{19, 14, 2, 2}),
                             {160.f, 50.f});
        if (highlightBox) {
            // Hung by its top edge at y 100, the 50-high highlight covers the upper half of the
            // face.
            highlightBox->setAnchorPoint({0.5f, 1.f});
            highlightBox->setPosition(80.f, 100.f);
            addChild(highlightBox, 50);
        }
    }
    // Four units larger than the face and centred on it, so the outline shows 2 units on each
    // side.
    outlineBox = sized(screenKit::roundEdge(), {164.f, 104.f});
    if (outlineBox) {
        outlineBox->setPosition(80.f, 50.f);
        addChild(outlineBox, 0);
    }
    // The button's position is the middle of its right edge, so it grows to the left.
    setAnchorPoint({1.f, 0.5f});
    GameManager* gm = GameManager::getInstance();
    if (isOnOff) {
        // A switch shows only its outline and text; its text stays empty until setOn.
        faceBox->setVisible(false);
        textLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD, gm->getFontSize(36));
        if (!textLabel) return false;
        textLabel->setPosition(80.f, 50.f);
        textLabel->setColor({240, 240, 240});
    } else {
        textLabel =
            engine::Label::createWithSystemFont("", SYSTEM_FONT_REGULAR, gm->getFontSize(26));
        if (!textLabel) return false;
        textLabel->setPosition(80.f, 26.f);
        textLabel->setColor({10, 10, 10});
    }
    textLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    addChild(textLabel, Z_PARTS);
    if (isVideo) {
        setText("BTN_GET_JEWEL");
        if (engine::Sprite* clip = engine::Sprite::createWithSpriteFrameName("video_clip")) {
            clip->setScale(0.4f);
            clip->setPosition(80.f, 74.f);
            addChild(clip, Z_PARTS);
        }
    } else if (!isOnOff) {
        setText("BTN_UPGRADE");
        priceLabel = jewelLabel::create(20, false);
        if (priceLabel) {
            priceLabel->setScale(0.6f);
            priceLabel->setPosition(80.f, 74.f);
            addChild(priceLabel, Z_PARTS);
        }
    }
    resetTextScale();
    setScale(0.9f);
    return true;
}

void upgradeBtn::setText(const char* key) {
    if (textLabel) textLabel->setString(screenKit::text(key));
}

// Meant for the upgrade form. The outline doubles as the sign that the item can be paid for, and
// the price is drawn larger then too.
void upgradeBtn::reset(const ITEM_DATA& item) {
    if (item.isMaxLevel()) {
        if (priceLabel) priceLabel->setVisible(false);
        if (outlineBox) outlineBox->setVisible(false);
        setText("BTN_MAX");
        resetTextScale();
        return;
    }
    const int price = item.getCurNeedJewel();
    const bool affordable = GameManager::getInstance()->jewelCnt() >= price;
    // A recycled row may have shown an item at its top level: both are set again here.
    if (priceLabel) {
        priceLabel->setValue(price);
        priceLabel->setVisible(true);
        priceLabel->setScale(affordable ? 0.7f : 0.6f);
    }
    if (outlineBox) outlineBox->setVisible(affordable);
    setText("BTN_UPGRADE");
    resetTextScale();
}

// Fits the text in three stages: full size if it is narrow enough, shrunk as a whole down to a
// factor of 0.76, otherwise wrapped. Text 1.25 times too wide is scaled by 0.8; at 1.5 times the
// factor would be 0.67, so it wraps.
void upgradeBtn::resetTextScale() {
    if (!textLabel) return;
    GameManager* gm = GameManager::getInstance();
    textLabel->setScale(1.f);
    // Wrapping from an earlier text must be lifted before measuring, or the label would report the
    // wrapped width and pass as fitting.
    textLabel->setDimensions(0.f, 0.f);
    textLabel->setSystemFontSize(gm->getFontSize(isOnOff ? 36.f : 26.f));
    const float width = textLabel->getContentSize().width;
    if (width <= TEXT_WIDTH) return;
    if (TEXT_WIDTH / width >= 0.76f) {
        textLabel->setScale(TEXT_WIDTH / width);
        return;
    }
    textLabel->setWidth(TEXT_WIDTH);
    // Steps down one size at a time until the wrapped lines fit the height; if none does, the
    // smallest size stays.
    for (int size = isOnOff ? 35 : 25; size >= MIN_WRAPPED_SIZE; --size) {
        textLabel->setSystemFontSize(gm->getFontSize(static_cast<float>(size)));
        if (textLabel->getContentSize().height <= TEXT_HEIGHT) return;
    }
}

engine::Color3B upgradeBtn::getColorWithRate(const engine::Color3B& colour, float rate) {
    return BlockColor::withRate(colour, rate);
}

engine::Color3B upgradeBtn::applyColor(const engine::Color3B& colour) {
    if (isOnOff) {
        const engine::Color3B soft = getColorWithRate(colour, 0.3f);
        if (outlineBox) outlineBox->setColor(soft);
        if (textLabel) textLabel->setColor(soft);
    } else {
        if (faceBox) faceBox->setColor(getColorWithRate(colour, 0.16f));
        if (highlightBox) {
            // Scales each channel directly, so 200 becomes 32, while the other parts go through
            // getColorWithRate.
            auto dark = [](uint8_t c) {
                return static_cast<uint8_t>(static_cast<float>(c) * 0.16f);
            };
            highlightBox->setColor({dark(colour.r), dark(colour.g), dark(colour.b)});
        }
        if (outlineBox) outlineBox->setColor(getColorWithRate(colour, 0.08f));
    }
    // Kept for setOn. A switch has just been given its "on" colours, so one that is off needs
    // setOn(false) after this.
    lastColour = colour;
    return getColorWithRate(colour, 0.08f);
}

void upgradeBtn::setOn(bool on) {
    // For a video button, "on" means that it can be pressed, and the outline shows it.
    if (isVideo) {
        if (outlineBox) outlineBox->setVisible(on);
        setEnabled(on);
        return;
    }
    if (!isOnOff) return;
    isOn = on;
    if (on) {
        // Back to the row's colours after an "off".
        const engine::Color3B soft = getColorWithRate(lastColour, 0.3f);
        if (outlineBox) outlineBox->setColor(soft);
        if (textLabel) textLabel->setColor(soft);
        setText("TEXT_ON");
    } else {
        if (outlineBox) outlineBox->setColor({200, 200, 200});
        if (textLabel) textLabel->setColor({200, 200, 200});
        setText("TEXT_OFF");
    }
    resetTextScale();
}
