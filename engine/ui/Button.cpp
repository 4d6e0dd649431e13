/*
 * Enlarges the button while it is pressed and puts its scale back on release or disabling. The
 * _zoomed flag pairs the two steps.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create() {
    return createWith<Button>();
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::onPressStateChangedToNormal() {
    if (!_zoomed) return;
    _zoomed = false;
    setScale(_normalScaleX, _normalScaleY);
}

void Button::onPressStateChangedToPressed() {
    if (!_pressedActionEnabled || _zoomed) return;
    _zoomed = true;
    // Saved at each press, so a button at scale 2 grows to 2.2 and returns to 2.
    _normalScaleX = getScaleX();
    _normalScaleY = getScaleY();
    setScale(_normalScaleX * (1.f + _zoomScale), _normalScaleY * (1.f + _zoomScale));
}

void Button::onPressStateChangedToDisabled() {
    onPressStateChangedToNormal();
}

}  // namespace engine::ui
