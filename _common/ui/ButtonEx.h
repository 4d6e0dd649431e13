#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"

namespace engine {
class GLProgram;
class Sprite;
}  // namespace engine

// A button drawn from up to three pictures, one per state, each state with its own shader:
// normal as it is, pressed at half brightness, disabled in grey at half alpha. It also reports
// a finger held still on it for a second.
class ButtonEx : public engine::ui::Button {
public:
    enum class State { Normal, Pressed, Disabled };
    using LongTouchCallback = std::function<void(ButtonEx* sender)>;

    // A missing pressed or disabled picture falls back to the normal one. With `scale9` the
    // pictures are 9-slice sprites, which take no shader: the disabled look is a grey tint.
    // Null with one log line when the normal picture cannot be loaded.
    static ButtonEx* create(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", bool scale9 = false);
    bool initWithTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, bool scale9);

    // The shared program of a state's look, built and cached by name on first use.
    [[nodiscard]] static engine::GLProgram* stateProgram(State state);

    // Extra units on every side that still count as on the button.
    void setHitTestMargin(float margin) { _hitTestMargin = margin; }
    [[nodiscard]] float getHitTestMargin() const { return _hitTestMargin; }
    [[nodiscard]] bool hitTest(const engine::Vec2& worldPoint) const override;

    // A picture in the middle, above the state pictures; an empty name removes it. False (and
    // no title) when the picture cannot be loaded.
    bool setTitleImage(const std::string& file);
    [[nodiscard]] engine::Sprite* getTitleImage() const { return _titleImage; }

    // Runs once the finger has stayed on the button, within 10 units of where it began, for a
    // second; the button then lets go of its pressed look and the lift is no tap.
    void setLongTouchCallback(LongTouchCallback callback) { _longTouch = std::move(callback); }

    [[nodiscard]] State getState() const { return _state; }
    // The picture shown in a state (null before init).
    [[nodiscard]] engine::Node* getRenderer(State state) const {
        return _renderers[static_cast<int>(state)];
    }

    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void show(State state);
    void stopLongTouch();
    void fireLongTouch();

    engine::Node* _renderers[3] = {};       // children
    engine::Sprite* _titleImage = nullptr;  // child or null
    bool _scale9 = false;
    State _state = State::Normal;
    float _hitTestMargin = 0.f;
    bool _longTouchFired = false;
    LongTouchCallback _longTouch;
};
