/*
 * Builds and fills one row of a settings list: a tinted box with a name and, on its right, an
 * on/off switch or a value text. init creates the pieces once; resetData then dresses them for a
 * row number and may run again on the same cell. The switch changes SoundManager and calls
 * resetData again, so the row shows the state held there and keeps no copy of its own.
 */
#include "game/screens/optionCell.h"

#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"
#include "game/screens/upgradeBtn.h"

namespace {

constexpr int Z_ROW = 100;  // the row and its pieces

}  // namespace

optionCell* optionCell::create(float width) {
    return engine::createWith<optionCell>(width);
}

bool optionCell::init(float width) {
    if (!ListExItem::init()) return false;
    GameManager* gm = GameManager::getInstance();
    rowBox = edgeRoundBox::create({width - 50.f, 120.f});
    if (!rowBox) return false;
    rowBox->setPosition(width * 0.5f, ROW_HEIGHT * 0.5f);
    addChild(rowBox, Z_ROW);
    const engine::Size box = rowBox->getContentSize();
    titlePos = {20.f, box.height * 0.5f};
    centrePos = {box.width * 0.5f, box.height * 0.5f};
    nameLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD, gm->getFontSize(46));
    valueLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD, gm->getFontSize(40));
    switchButton = upgradeBtn::createOnOff();
    // resetData and fitName use these pieces without null checks, so a missing one has to fail
    // init.
    if (!nameLabel || !valueLabel || !switchButton) return false;
    rowBox->addChild(nameLabel, Z_ROW);
    valueLabel->setAnchorPoint({1.f, 0.5f});
    valueLabel->setPosition(box.width - 20.f, box.height * 0.5f);
    valueLabel->setVisible(false);
    rowBox->addChild(valueLabel, Z_ROW);
    switchButton->setPosition(box.width - 10.f, box.height * 0.5f);
    rowBox->addChild(switchButton, Z_ROW);
    screenKit::onRelease(switchButton, [this] { onClickOnOff(); });
    return true;
}

void optionCell::resetData(int row) {
    rowIndex = row;
    SoundManager* sound = SoundManager::getInstance();
    GameManager* gm = GameManager::getInstance();
    // The box colour number moves in steps of 12 (rows 0, 1 and 2 give 1, 13 and 25), and the
    // colour applyColor returns tints both texts.
    const engine::Color3B light = switchButton->applyColor(rowBox->setColorWithNum(row * 12 + 1));
    nameLabel->setColor(light);
    valueLabel->setColor(light);
    // Hidden first, because the cell may have shown another row before; a language match below
    // shows it again.
    valueLabel->setVisible(false);
    switchButton->setVisible(row == ROW_MUSIC || row == ROW_SOUND);
    const char* key = "TEXT_HOT_TO_PLAY";
    if (row == ROW_MUSIC) {
        switchButton->setOn(sound->isBGM());
        key = "TEXT_MUSIC";
    } else if (row == ROW_SOUND) {
        switchButton->setOn(sound->isEFFNormal());
        key = "TEXT_SOUND";
    } else if (row == ROW_LANGUAGE) {
        key = "TEXT_LANGUAGE";
        for (std::size_t i = 0; i < GameManager::languageTable.size(); ++i) {
            const GameManager::Language& entry = GameManager::languageTable[i];
            if (gm->lang() != entry.code) continue;
            // The first table entry's name is a text key to look up; the others are shown as
            // stored.
            valueLabel->setString(i == 0 ? screenKit::text(entry.name) : std::string(entry.name));
            valueLabel->setVisible(true);
            break;
        }
    }
    nameLabel->setString(screenKit::text(key));
    if (row == ROW_HELP) {
        nameLabel->setAnchorPoint({0.5f, 0.5f});
        nameLabel->setPosition(centrePos);
    } else {
        nameLabel->setAnchorPoint({0.f, 0.5f});
        nameLabel->setPosition(titlePos);
    }
    // Comes last, since the fit depends on the new text and on which piece is visible on the
    // right.
    fitName();
}

// The title keeps clear of the switch or the value on its right.
void optionCell::fitName() {
    const float boxWidth = rowBox->getContentSize().width;
    float room = boxWidth - 40.f;
    if (switchButton->isVisible())
        room = boxWidth - 20.f - 10.f - 0.9f * switchButton->getContentSize().width - 20.f;
    else if (valueLabel->isVisible())
        room = boxWidth - 20.f - 20.f - valueLabel->getContentSize().width - 20.f;
    const float width = nameLabel->getContentSize().width;
    // A box 590 wide with a value 150 wide leaves 590 - 20 - 20 - 150 - 20 = 380, so a name 475
    // wide is scaled to 0.8. A name that fits goes back to 1, which undoes an earlier shrink.
    nameLabel->setScale(width > room && width > 0.f ? room / width : 1.f);
}

void optionCell::onClickOnOff() {
    SoundManager* sound = SoundManager::getInstance();
    // The switch is visible on the music and sound rows alone, so a row other than music means
    // sound effects.
    if (rowIndex != ROW_MUSIC) {
        sound->setEFFNormal(!sound->isEFFNormal());
    } else {
        const bool on = sound->isBGM();
        sound->setBGM(!on);
        if (on)
            sound->pauseBgm();
        else
            sound->resumeBgm();
    }
    screenKit::playClick();
    resetData(rowIndex);
}
