#pragma once

#include <functional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/scene/LayerColor.h"

// The interactive sign-in: names the player and asks to sign in. Swallows the touches below;
// answers once (true for "Sign in", false for "Not now") and takes itself away.
class SignInDialog : public engine::LayerColor {
public:
    using Answer = std::function<void(bool)>;

    static SignInDialog* create(const std::string& playerName, Answer answer);
    bool initWithAnswer(const std::string& playerName, Answer answer);

    // What a touch ending on the buttons does.
    void answer(bool accepted);
    [[nodiscard]] const engine::Rect& acceptArea() const { return _accept; }
    [[nodiscard]] const engine::Rect& declineArea() const { return _decline; }

private:
    Answer _answer;
    engine::Rect _accept;
    engine::Rect _decline;
};
