/*
 * Covers the screen with one button per entry of GameManager's language table and applies the one
 * chosen. init places the buttons, makeBtn builds each and binds its table index, and onClickLang
 * passes that entry's code to GameManager. A real change saves the data and rebuilds the overlay,
 * while picking the current language just closes the popup.
 */
#include "game/screens/languagePopup.h"

#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr int Z_LABEL = 100;  // above the button's face

}  // namespace

languagePopup* languagePopup::_this = nullptr;

languagePopup* languagePopup::create() {
    return engine::createWith<languagePopup>();
}

languagePopup::languagePopup() {
    _this = this;
}

languagePopup::~languagePopup() {
    if (_this == this) _this = nullptr;
}

bool languagePopup::init() {
    if (!engine::Node::init()) return false;
    setName("languagePopup");
    GameManager* gm = GameManager::getInstance();
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;
    screenKit::addScreenDim(this, {w, h}, {0, 0, 0}, 230);
    screenKit::addTouchSwallow(this, {w, h}, screenLayers::SWALLOW);
    const auto& table = GameManager::languageTable;
    // Entry 0 holds a text key and is localized; the other names are shown as the table has them.
    if (spriteButton* autoBtn = makeBtn(0, screenKit::text(table[0].name), true)) {
        autoBtn->setPosition(w * 0.5f, h * 0.5f + 325.f);
        autoBtn->setTag(0);
        addChild(autoBtn, 10);
    }
    for (int k = 1; k <= 5; ++k) {
        const float y = h * 0.5f + 325.f - 110.f * static_cast<float>(k);
        for (int side = 0; side < 2; ++side) {
            // Row k holds entries 2k - 1 and 2k: 1 and 2 in the first row, 9 and 10 in the fifth.
            // The table therefore needs at least eleven entries.
            const int index = 2 * k - 1 + side;
            spriteButton* b = makeBtn(index, table[static_cast<std::size_t>(index)].name, false);
            if (!b) continue;
            // Centres 308 apart leave a gap of 8 between the 300 wide buttons, and the pair spans
            // 608, as wide as the top button.
            b->setPosition(w * 0.5f + (side == 0 ? -154.f : 154.f), y);
            b->setTag(index);
            addChild(b, 10);
        }
    }
    return true;
}

spriteButton* languagePopup::makeBtn(int index, const std::string& text, bool wide) {
    const engine::Size size{wide ? 608.f : 300.f, 100.f};
    auto* back = screenKit::roundEdge();
    if (!back) return nullptr;
    back->setContentSize(size);
    GameManager* gm = GameManager::getInstance();
    const bool current =
        gm->lang() == GameManager::languageTable[static_cast<std::size_t>(index)].code;
    // The language in use gets the lighter frame.
    back->setColor(current ? engine::Color3B{240, 240, 240} : engine::Color3B{100, 100, 100});
    spriteButton* button = spriteButton::create(back);
    if (!button) return nullptr;
    engine::Label* label =
        engine::Label::createWithSystemFont(text, SYSTEM_FONT_BOLD, gm->getFontSize(46));
    if (label) {
        label->setPosition(size.width * 0.5f, size.height * 0.5f);
        // Every name stays inside its button.
        const float room = size.width - 30.f;
        const float width = label->getContentSize().width;
        // A 300 wide button has room for 270, so a 360 wide name is scaled by 0.75.
        if (width > room) label->setScale(room / width);
        button->addChild(label, Z_LABEL);
    }
    screenKit::onRelease(button, [this, index] { onClickLang(index); });
    return button;
}

void languagePopup::onClickLang(int index) {
    GameManager* gm = GameManager::getInstance();
    const bool changed =
        gm->selectUserLanguage(GameManager::languageTable[static_cast<std::size_t>(index)].code);
    screenKit::playClick();
    if (changed) {
        gm->saveAllData();
        // The overlay is built again in the new language and takes this popup with it.
        gm->refreshPopupScene();
        // Going on to removeFromParent would touch a popup that the rebuild has already taken
        // down.
        return;
    }
    removeFromParent();
}

// Leaves the language as it is and saves nothing.
void languagePopup::onClose() {
    screenKit::playClick();
    removeFromParent();
}
