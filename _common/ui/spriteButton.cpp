/*
 * Wraps a face node in an engine button and darkens it with a black, translucent copy drawn above
 * it. The init methods add face and shade first and set the button's size last, because
 * setContentSize is what centres both. After that, press callbacks and setEnabled switch the shade
 * through showShades, and a 9-slice shade also obeys the grey flag.
 */
#include "_common/ui/spriteButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

float spriteButton::_fMaxBlackOpacity = 0.5f;

namespace {

uint8_t shadeOpacity(const engine::Node* face) {
    // The fraction is cut, not rounded: 255 * 0.5 gives 127. It is read once while the button is
    // built, so later changes to the face's opacity or to the shared fraction do not reach an
    // existing shade.
    return static_cast<uint8_t>(static_cast<float>(face->getOpacity()) *
                                spriteButton::_fMaxBlackOpacity);
}

}  // namespace

spriteButton* spriteButton::create(const std::string& frameName) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(frameName);
    // Stopping here also keeps initWithSprite from logging a second message for the same missing
    // face.
    if (!face) return nullptr;  // the cache has logged the missing frame
    return create(face);
}

spriteButton* spriteButton::create(engine::Sprite* face) {
    return engine::createWith<spriteButton>(
        [face](spriteButton* b) { return b->initWithSprite(face); });
}

spriteButton* spriteButton::create(engine::Scale9Sprite* face) {
    return engine::createWith<spriteButton>(
        [face](spriteButton* b) { return b->initWithScale9(face); });
}

spriteButton* spriteButton::create(const engine::Size& size) {
    return engine::createWith<spriteButton>(
        [size](spriteButton* b) { return b->initWithSize(size); });
}

bool spriteButton::initWithSprite(engine::Sprite* face) {
    if (!face) {
        engine::logError("spriteButton: no face sprite");
        return false;
    }
    if (!Button::init()) return false;
    setScale9Enabled(true);
    _faceSprite = face;
    addChild(face, kFaceZ);
    // A face without a sprite frame gets an empty sprite, so the button still has a shade object
    // to switch.
    _shadeSprite = face->getSpriteFrame()
                       ? engine::Sprite::createWithSpriteFrame(face->getSpriteFrame())
                       : engine::Sprite::create();
    if (!_shadeSprite) return false;
    _shadeSprite->setColor(engine::Color3B::BLACK);
    _shadeSprite->setOpacity(shadeOpacity(face));
    // Scale and flips are copied once so that the shade covers the face exactly; changing them on
    // the face later leaves the shade behind.
    _shadeSprite->setScale(face->getScaleX(), face->getScaleY());
    _shadeSprite->setFlippedX(face->isFlippedX());
    _shadeSprite->setFlippedY(face->isFlippedY());
    _shadeSprite->setVisible(false);
    addChild(_shadeSprite, kShadeZ);
    setContentSize(face->getContentSize());
    return true;
}

bool spriteButton::initWithScale9(engine::Scale9Sprite* face) {
    if (!face) {
        engine::logError("spriteButton: no face box");
        return false;
    }
    if (!Button::init()) return false;
    setScale9Enabled(true);
    _faceSprite = face;
    addChild(face, kFaceZ);
    // Built with the face's own cap insets and content size, so both stretch alike and the corners
    // coincide.
    _shadeBox =
        engine::Scale9Sprite::createWithSpriteFrame(face->getSpriteFrame(), face->getCapInsets());
    if (!_shadeBox) return false;
    _shadeBox->setContentSize(face->getContentSize());
    _shadeBox->setColor(engine::Color3B::BLACK);
    _shadeBox->setOpacity(shadeOpacity(face));
    _shadeBox->setScale(face->getScaleX(), face->getScaleY());
    _shadeBox->setVisible(false);
    addChild(_shadeBox, kShadeZ);
    const engine::Size s = face->getContentSize();
    // The button takes the size the face has on screen: a 100x50 box scaled by 0.5 makes a 50x25
    // button.
    setContentSize({s.width * face->getScaleX(), s.height * face->getScaleY()});
    return true;
}

bool spriteButton::initWithSize(const engine::Size& size) {
    if (!Button::init()) return false;
    setScale9Enabled(true);
    setContentSize(size);
    return true;
}

// Checks each part because a size-only button has none, and a button with a face has just one kind
// of shade.
void spriteButton::centre() {
    const engine::Size& s = getContentSize();
    const engine::Vec2 mid{s.width / 2, s.height / 2};
    if (_faceSprite) _faceSprite->setPosition(mid);
    if (_shadeSprite) _shadeSprite->setPosition(mid);
    if (_shadeBox) _shadeBox->setPosition(mid);
}

void spriteButton::setContentSize(const engine::Size& size) {
    Button::setContentSize(size);
    centre();
}

void spriteButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    showShades(!enabled);
}

void spriteButton::showGray(bool gray) {
    _gray = gray;
    // Turning grey off leaves the shade visible while the button is still pressed or disabled. The
    // flag is stored for every button but has no effect on a plain sprite shade.
    if (_shadeBox) _shadeBox->setVisible(gray || isPressedOrDisabled());
}

bool spriteButton::isPressedOrDisabled() const {
    return !isEnabled() || isHighlighted();
}

bool spriteButton::isShadeShown() const {
    return (_shadeSprite && _shadeSprite->isVisible()) || (_shadeBox && _shadeBox->isVisible());
}

void spriteButton::showShades(bool visible) {
    if (_shadeSprite) _shadeSprite->setVisible(visible);
    // A grey button keeps its shade whatever the press state says.
    if (_shadeBox) _shadeBox->setVisible(visible || _gray);
}

void spriteButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    // For a grey 9-slice button this does not hide the shade, as showShades adds the grey flag
    // back in.
    showShades(false);
}

void spriteButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    showShades(true);
}

void spriteButton::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    showShades(true);
}
