/*
 * Shows modal messages and keeps the open ones on a stack whose top is mirrored in `_this`. The
 * create functions go through build, which makes the alert and attaches it to a scene; buttons are
 * added afterwards with addBtn, and rePositionBtn lays the box out again after each change. A tap
 * or the Back key runs a button's callback and then onClose, which takes the alert off the stack
 * and out of its parent.
 */
#include "game/screens/alertBox.h"

#include <algorithm>

#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/ScaleTo.h"
#include "engine/app/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/registerGameSounds.h"
#include "game/screens/screenKit.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr int Z_PARTS = 100;  // the message, the star and the buttons' labels

// Added to the button id to form the node tag, so Later (3) is found under 1003.
constexpr int BUTTON_TAG = 1000;

// The localization key of a button's text, and the colour used for both its edge and its text.
struct ButtonLook {
    const char* key;
    engine::Color3B colour;
};

// The id is the index into the table, so the rows must keep the order of ButtonId and the bound
// must match their number. Any other id gives null, which makes addBtn add nothing.
const ButtonLook* lookFor(int id) {
    static const ButtonLook looks[] = {
        {"BTN_TEXT_OK", {0, 255, 255}},
        {"BTN_TEXT_YES", {0, 255, 255}},
        {"BTN_TEXT_NO", {200, 200, 200}},
        {"BTN_TEXT_LATER", {255, 0, 255}},
    };
    return id >= 0 && id < 4 ? &looks[id] : nullptr;
}

}  // namespace

alertBox* alertBox::_this = nullptr;

namespace {

std::vector<alertBox*>& stack() {
    static std::vector<alertBox*> open;  // not owned: each alert takes itself off
    return open;
}

}  // namespace

alertBox::alertBox() {
    // On the stack from construction, before init has run; the destructor takes it off again if
    // the alert never gets as far as a scene.
    stack().push_back(this);
    _this = this;
}

alertBox::~alertBox() {
    forget();
}

// Runs from onClose, onExit and the destructor, so it must bear repetition: a second call erases
// nothing and sets `_this` from the same stack. It also works below the top: with A, B and C open,
// removing B leaves `_this` at C.
void alertBox::forget() {
    std::vector<alertBox*>& open = stack();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    _this = open.empty() ? nullptr : open.back();
}

void alertBox::onExit() {
    // Off the screen is closed for the Back key, even before the frame lets go of the object.
    forget();
    engine::Node::onExit();
}

alertBox* alertBox::create(const std::string& message, int dimOpacity) {
    return build(message, dimOpacity, false);
}

alertBox* alertBox::createWithStar(const std::string& message, int dimOpacity) {
    return build(message, dimOpacity, true);
}

alertBox* alertBox::createWithKey(const char* key, int dimOpacity, bool withStar) {
    alertBox* alert = build(screenKit::text(key), dimOpacity, withStar);
    if (alert) alert->messageKey = key;
    return alert;
}

alertBox* alertBox::build(const std::string& message, int dimOpacity, bool withStar) {
    engine::Node* parent = mainScene::_this;
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    auto* alert = engine::createWith<alertBox>(message, nullptr, dimOpacity, withStar);
    if (!alert) return nullptr;
    // With neither a main scene nor a running scene, the alert is returned without a parent.
    if (parent) parent->addChild(alert, screenLayers::ALERT);
    return alert;
}

bool alertBox::init(const std::string& text, std::function<void()> callback, int dimOpacity,
                    bool star) {
    if (!engine::Node::init()) return false;
    message = text;
    closeCallback = std::move(callback);
    withStar = star;
    GameManager* gm = GameManager::getInstance();
    const engine::Size win = gm->winSize();
    // The clamp comes before the cast, which would otherwise wrap: 300 becomes 255 here, not 44.
    screenKit::addScreenDim(this, win, {0, 0, 0},
                            static_cast<uint8_t>(std::clamp(dimOpacity, 0, 255)));
    // Taps outside the box are swallowed and do nothing.
    screenKit::addTouchSwallow(this, win, screenLayers::SWALLOW);
    // The height of 100 is provisional; rePositionBtn sets the real one once the label can be
    // measured.
    messageBox = edgeRoundBox::create({BOX_WIDTH, 100.f});
    if (!messageBox) return false;
    messageBox->setPosition(win.width * 0.5f, win.height * 0.5f + 40.f);
    messageBox->setColorWithNum(1);
    addChild(messageBox, 1);
    messageLabel =
        engine::Label::createWithSystemFont(text, SYSTEM_FONT_REGULAR, gm->getFontSize(30));
    if (!messageLabel) return false;
    // Anchored at its bottom edge, so a longer message grows upwards, away from the buttons.
    messageLabel->setAnchorPoint({0.5f, 0.f});
    messageLabel->setWidth(500.f);
    messageLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    messageBox->addChild(messageLabel, Z_PARTS);
    if (withStar) {
        starSprite = engine::Sprite::createWithSpriteFrameName("icon_star");
        if (starSprite) {
            starSprite->setScale(0.5f);
            messageBox->addChild(starSprite, Z_PARTS);
            const engine::Size s = starSprite->getContentSize();
            // The extra stars are children of the first and share its scale of 0.5, so offsets of
            // 130 and 260 come out as 65 and 130 in the box: five stars in an even row.
            for (float dx : {-130.f, 130.f, -260.f, 260.f}) {
                if (auto* more = engine::Sprite::createWithSpriteFrameName("icon_star")) {
                    more->setPosition(s.width * 0.5f + dx, s.height * 0.5f);
                    starSprite->addChild(more, Z_PARTS);
                }
            }
        }
    }
    rePositionBtn();
    messageBox->setScale(0.f);
    messageBox->runAction(engine::ScaleTo::create(0.1f, 1.f));
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_OPEN_MSGBOX, false, 1.0f);
    return true;
}

void alertBox::onClose() {
    screenKit::playClick();
    // Done before the removal, since the alert may be destroyed by removeFromParent; nothing may
    // touch a member after that call.
    forget();
    removeFromParent();
}

void alertBox::addBtn(int id, std::function<void()> callback) {
    // Removing first is what replaces a button of the same id and moves it to the end of the row.
    removeBtn(id);
    const ButtonLook* look = lookFor(id);
    if (!look || !messageBox) return;
    auto* back = screenKit::roundEdge();
    if (!back) return;
    back->setContentSize({160.f, 80.f});
    back->setColor(look->colour);
    spriteButton* button = spriteButton::create(back);
    if (!button) return;
    if (auto* label =
            engine::Label::createWithSystemFont(screenKit::text(look->key), SYSTEM_FONT_BOLD,
                                                GameManager::getInstance()->getFontSize(24))) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setColor(look->colour);
        label->setPosition(80.f, 40.f);
        button->addChild(label, Z_PARTS);
    }
    button->setTag(BUTTON_TAG + id);
    // Captures the id rather than a position in `buttons`, because positions shift when a button
    // is removed.
    screenKit::onRelease(button, [this, id] { onClick(id); });
    messageBox->addChild(button, 10);
    buttons.push_back({id, button, std::move(callback)});
    rePositionBtn();
}

void alertBox::removeBtn(int id) {
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [id](const SBtnItem& item) { return item.id == id; });
    if (it == buttons.end()) return;
    if (it->button) it->button->removeFromParent();
    buttons.erase(it);
    rePositionBtn();
}

void alertBox::onClick(int id) {
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [id](const SBtnItem& item) { return item.id == id; });
    if (it == buttons.end()) return;
    // The action may open another alert or change screens; the alert stays alive until it
    // closes itself below.
    retain();
    // A copy, because the callback may remove or replace its own button, which would destroy the
    // stored function while it runs.
    const std::function<void()> callback = it->callback;
    if (callback) callback();
    onClose();
    release();
}

// Back stands for the button added first: with Yes added before No, it runs the Yes callback.
// Without buttons it just closes the alert.
void alertBox::onAndroidBackPress() {
    retain();
    if (!buttons.empty()) {
        const std::function<void()> callback = buttons.front().callback;
        if (callback) callback();
    }
    onClose();
    release();
}

// Sizes the box from the label's height. A label 36 high gives a box of 116, with 40 free above
// and below; a button row adds 100 at the bottom (216, label from 140), and stars add 60 at the
// top.
void alertBox::rePositionBtn() {
    if (!messageBox || !messageLabel) return;
    const float labelHeight = messageLabel->getContentSize().height;
    float height = labelHeight + 80.f;
    float labelBottom = 40.f;
    if (withStar) height += 60.f;
    const std::size_t n = buttons.size();
    if (n >= 1) {
        labelBottom = 140.f;
        height += 100.f;
        // The row is split into equal slots with a button centred in each: one button sits at 270,
        // three at about 93, 270 and 447.
        float step = (BOX_WIDTH - 10.f) / static_cast<float>(n);
        float first = 5.f + step * 0.5f;
        // Two buttons would stand far apart in equal slots, so they get a fixed distance of 220,
        // at 160 and 380.
        if (n == 2) {
            first = (BOX_WIDTH - 220.f) * 0.5f;
            step = 220.f;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (buttons[i].button)
                buttons[i].button->setPosition(first + step * static_cast<float>(i), 60.f);
    }
    messageBox->setSize({BOX_WIDTH, height});
    messageLabel->setPosition(BOX_WIDTH * 0.5f, labelBottom);
    if (starSprite) starSprite->setPosition(BOX_WIDTH * 0.5f, height - 44.f);
}
