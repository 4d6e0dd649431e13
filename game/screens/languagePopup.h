#pragma once

#include <string>

#include "engine/scene/Node.h"

class spriteButton;

// The full-screen language chooser: "Auto" and the ten languages; choosing one rebuilds the
// screen in it at once.
class languagePopup : public engine::Node {
public:
    // The open chooser, or null.
    static languagePopup* _this;

    static languagePopup* create();
    languagePopup();
    ~languagePopup() override;
    bool init() override;

    spriteButton* makeBtn(int index, const std::string& text, bool wide);
    void onClickLang(int index);
    void onClose();

    static constexpr float MIN_FONT = 20.f;
};
