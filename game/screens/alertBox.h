#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class edgeRoundBox;
class spriteButton;

// A modal message over everything: dimmed background, the message, an optional row of stars
// and a row of buttons. A button's action runs, then the alert closes.
class alertBox : public engine::Node {
public:
    enum ButtonId { BTN_OK = 0, BTN_YES = 1, BTN_NO = 2, BTN_LATER = 3 };

    struct SBtnItem {
        int id = 0;
        spriteButton* button = nullptr;  // child of the box
        std::function<void()> callback;
    };

    // The alert that receives the Back key first (the newest one open); null when none is.
    // Closing it hands the key to the one below.
    static alertBox* _this;

    // Built and added to the main scene (the running scene before it exists) at z-order
    // 10000000; null on failure.
    static alertBox* create(const std::string& message, int dimOpacity);
    static alertBox* createWithStar(const std::string& message, int dimOpacity);
    // The same with the localized text of `key` (which the state dumps name).
    static alertBox* createWithKey(const char* key, int dimOpacity, bool withStar = false);

    alertBox();
    ~alertBox() override;
    using engine::Node::init;
    virtual bool init(const std::string& message, std::function<void()> callback, int dimOpacity,
                      bool withStar);
    virtual void onClose();
    void onExit() override;

    // Ids 0 (OK), 1 (Yes), 2 (No) and 3 (Later); any other id adds nothing. An id already there
    // is replaced and moves to the end.
    void addBtn(int id, std::function<void()> callback);
    void removeBtn(int id);
    void onClick(int id);
    void onAndroidBackPress();

    [[nodiscard]] const std::vector<SBtnItem>& getButtons() const { return buttons; }
    [[nodiscard]] edgeRoundBox* getMessageBox() const { return messageBox; }
    [[nodiscard]] engine::Label* getMessageLabel() const { return messageLabel; }
    [[nodiscard]] engine::Sprite* getStarSprite() const { return starSprite; }
    [[nodiscard]] const std::string& getMessage() const { return message; }
    // The localization key of the message, or the message itself when it was given as text.
    [[nodiscard]] const std::string& getMessageKey() const {
        return messageKey.empty() ? message : messageKey;
    }

    static constexpr float BOX_WIDTH = 540.f;

private:
    static alertBox* build(const std::string& message, int dimOpacity, bool withStar);
    void rePositionBtn();
    // Takes this alert off the open stack; `_this` becomes the one below.
    void forget();

    bool withStar = false;
    edgeRoundBox* messageBox = nullptr;  // child
    engine::Sprite* starSprite = nullptr;
    engine::Label* messageLabel = nullptr;
    std::vector<SBtnItem> buttons;
    std::string message;
    std::string messageKey;
    std::function<void()> closeCallback;
};
