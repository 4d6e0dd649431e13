#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A touchable widget with normal, pressed and disabled states. Loaded without textures it
// draws nothing itself; subclasses show their states. The pressed zoom is off by default.
class Button : public Widget {
public:
    static Button* create();
    bool init() override;

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    [[nodiscard]] bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // Extra scale while pressed when the pressed action is on (0.1 = 10 % larger).
    void setZoomScale(float scale) { _zoomScale = scale; }
    [[nodiscard]] float getZoomScale() const { return _zoomScale; }
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    [[nodiscard]] bool isScale9Enabled() const { return _scale9Enabled; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    bool _pressedActionEnabled = false;
    bool _scale9Enabled = false;
    float _zoomScale = 0.1f;
    float _normalScaleX = 1.f;
    float _normalScaleY = 1.f;
    bool _zoomed = false;
};

}  // namespace ui
}  // namespace engine
