#pragma once

#include <string>

#include "engine/ui/Button.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The button of every screen: a face (sprite or 9-slice) and a dark copy of it, the shade,
// shown while the button is pressed or disabled. Without a face it is an invisible touch area.
class spriteButton : public engine::ui::Button {
public:
    // Shade opacity as a fraction of the face's.
    static float _fMaxBlackOpacity;

    static spriteButton* create(const std::string& frameName);
    static spriteButton* create(engine::Sprite* face);
    static spriteButton* create(engine::Scale9Sprite* face);
    static spriteButton* create(const engine::Size& size);

    bool initWithSprite(engine::Sprite* face);
    bool initWithScale9(engine::Scale9Sprite* face);
    bool initWithSize(const engine::Size& size);

    void setContentSize(const engine::Size& size) override;
    void setEnabled(bool enabled) override;
    // 9-slice faces only: shows the shade while on, through presses and enabling.
    void showGray(bool gray);
    [[nodiscard]] bool isGray() const { return _gray; }

    [[nodiscard]] engine::Node* getFaceSprite() const { return _faceSprite; }
    [[nodiscard]] engine::Sprite* getShadeSprite() const { return _shadeSprite; }
    [[nodiscard]] engine::Scale9Sprite* getShadeBox() const { return _shadeBox; }
    // Whether the face is darkened right now.
    [[nodiscard]] bool isShadeShown() const;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    static constexpr int kFaceZ = 10;
    static constexpr int kShadeZ = 1000000;

    void showShades(bool visible);
    [[nodiscard]] bool isPressedOrDisabled() const;
    void centre();

    engine::Node* _faceSprite = nullptr;        // child
    engine::Sprite* _shadeSprite = nullptr;     // child
    engine::Scale9Sprite* _shadeBox = nullptr;  // child
    bool _gray = false;
};
