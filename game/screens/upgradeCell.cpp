/*
 * Fills one recyclable row of the upgrade list and carries out the purchase made on it. init
 * builds the fixed pieces once, with empty texts; resetData then picks the free row or an item row
 * by number and fills it. The row number it stores is what onClickUpgrade uses to find the item
 * again in itemManager's list. Jewels are read from GameManager and levels from itemManager at
 * each use, so a cell holds no state of its own beyond the row number and its child nodes.
 */
#include "game/screens/upgradeCell.h"

#include <algorithm>

#include "_common/SoundManager.h"
#include "_common/StrFormat.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/edgeRoundBox.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/registerGameSounds.h"
#include "game/progress/itemManager.h"
#include "game/screens/alertBox.h"
#include "game/screens/freeAdsCell.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/screenKit.h"
#include "game/screens/upgradeBtn.h"

namespace {

// This row's layers: the row and its pieces, then the flash of a bought level above all.
constexpr int Z_ROW = 100;
constexpr int Z_FLASH = 100000;

}  // namespace

upgradeCell* upgradeCell::create(float width) {
    return engine::createWith<upgradeCell>(width);
}

bool upgradeCell::init(float width) {
    if (!ListExItem::init()) return false;
    GameManager* gm = GameManager::getInstance();
    rowBox = edgeRoundBox::create({width - 50.f, 120.f});
    if (!rowBox) return false;
    rowBox->setPosition(width * 0.5f, ROW_HEIGHT * 0.5f);
    addChild(rowBox, Z_ROW);
    const engine::Size box = rowBox->getContentSize();

    itemIcon = engine::Sprite::createWithSpriteFrameName("round_box_16_40");
    if (itemIcon) {
        itemIcon->setPosition(50.f, 60.f);
        rowBox->addChild(itemIcon, Z_ROW);
    }
    nameLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD, gm->getFontSize(32));
    levelLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD, gm->getFontSize(26));
    valueLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_REGULAR, gm->getFontSize(24));
    actionButton = upgradeBtn::create(false);
    if (!nameLabel || !levelLabel || !valueLabel || !actionButton) return false;
    nameLabel->setAnchorPoint({0.f, 0.5f});
    nameLabel->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    nameLabel->setPosition(100.f, 78.f);
    rowBox->addChild(nameLabel, Z_ROW);
    levelLabel->setAnchorPoint({0.f, 0.5f});
    levelLabel->setColor({255, 183, 108});
    levelLabel->setPosition(100.f, 34.f);
    rowBox->addChild(levelLabel, Z_ROW);
    valueLabel->setAnchorPoint({0.f, 0.5f});
    valueLabel->setPosition(190.f, 34.f);
    rowBox->addChild(valueLabel, Z_ROW);
    actionButton->setPosition(box.width - 10.f, 60.f);
    rowBox->addChild(actionButton, Z_ROW);
    screenKit::onRelease(actionButton, [this] { onClickUpgrade(); });

    // Room from the name's left edge at 100 to just before the button: a 590 wide box and a 200
    // wide button leave 590 - 100 - 180 - 10 = 300.
    nameMaxWidth = box.width - 100.f - 0.9f * actionButton->getContentSize().width - 10.f;
    return true;
}

void upgradeCell::resetData(int row) {
    rowIndex = row;
    rowBox->setVisible(row > 0);
    if (row == 0) {
        // The free row is made the first time this cell shows row 0; later visits show it again
        // and recheck the ads.
        if (!adsRow) {
            adsRow = freeAdsCell::create(rowBox->getContentSize());
            if (adsRow) {
                adsRow->setPosition(rowBox->getPosition());
                addChild(adsRow, Z_ROW);
            }
        } else {
            adsRow->setVisible(true);
            adsRow->chkAvaiableAds();
        }
        return;
    }
    // Kept hidden for the next time this cell shows row 0: scrolling makes nothing new.
    if (adsRow) {
        adsRow->setVisible(false);
        adsRow->stopActionByTag(freeAdsCell::POLL_TAG);
    }
    auto& items = itemManager::getInstance()->items;
    if (row - 1 >= static_cast<int>(items.size())) return;
    // Row 0 is the free row, so row n shows items[n - 1], while the text keys use n itself: row 3
    // reads items[2] and MSG_ITEM_UPGRADE_03.
    const ITEM_DATA& item = items[static_cast<std::size_t>(row - 1)];
    GameManager* gm = GameManager::getInstance();
    const engine::Color3B colour = rowBox->setColorWithNum(row * 9 + 1);
    const engine::Color3B light = actionButton->applyColor(colour);

    if (itemIcon) {
        itemIcon->setSpriteFrame(item.name);
        const float w = itemIcon->getContentSize().width;
        // Brings any frame to 80 wide: one of 160 gets scale 0.5. A zero width would divide by
        // zero, so it keeps scale 1.
        itemIcon->setScale(w > 0.f ? 80.f / w : 1.f);
    }
    nameLabel->setString(screenKit::text(FORMAT_STR64("MSG_ITEM_UPGRADE_%02d", row).c_str()));
    nameLabel->setColor(light);
    // The cell's previous item may have left the smaller size, a scale or a wrap width behind; all
    // three are undone before measuring, or the one-line width would be wrong.
    nameLabel->setSystemFontSize(gm->getFontSize(32));
    // A name a little too long is narrowed on its line; a much longer one wraps at the width
    // limit (a narrowed word reads better than one broken in two).
    nameLabel->setScale(1.f);
    nameLabel->setDimensions(0.f, 0.f);
    const float oneLine = nameLabel->getContentSize().width;
    // With nameMaxWidth 300 the room is 292: a 365 wide name is narrowed to 0.8, while a 400 wide
    // one would need 0.73 and so wraps at 300.
    const float room = nameMaxWidth - NAME_GAP;
    if (oneLine > room && room / oneLine >= MIN_NAME_SCALE)
        nameLabel->setScale(room / oneLine);
    else if (oneLine > room)
        nameLabel->setWidth(nameMaxWidth);
    levelLabel->setString(FORMAT_STR64("Lv %d", static_cast<int>(item.level)));
    valueLabel->setString(screenKit::withNumber(
        screenKit::text(FORMAT_STR64("MSG_ITEM_UPGRADE_SUB_%02d", row).c_str()),
        item.getCurValue()));
    valueLabel->setColor(light);

    const float y = nameLabel->getPositionY();
    float height = nameLabel->getContentSize().height;
    // The lower line drops as the name grows. With y at 78, one line gives 34 and a wrapped name
    // 80 high gives 78 - 40 - 16 = 22. Above 100 the font shrinks first, so the height is measured
    // again before it is used.
    float lower = y - 44.f;
    if (height > 100.f) {
        nameLabel->setSystemFontSize(gm->getFontSize(26));
        height = nameLabel->getContentSize().height;
        lower = y - height * 0.5f - 20.f;
    } else if (height > 60.f) {
        lower = y - height * 0.5f - 16.f;
    }
    levelLabel->setPositionY(lower);
    valueLabel->setPositionY(lower);
    // The value follows the level text so that neither runs into the other.
    const float valueX = std::max(190.f, 100.f + levelLabel->getContentSize().width + 12.f);
    valueLabel->setPositionX(valueX);
    // Both lines end at the same right edge, nameMaxWidth + 100. With nameMaxWidth 300 and the
    // value starting at 202, 198 remain, so a 220 wide value is scaled to 0.9.
    const float valueRoom = nameMaxWidth + 100.f - valueX;
    const float valueWidth = valueLabel->getContentSize().width;
    valueLabel->setScale(valueWidth > valueRoom && valueWidth > 0.f ? valueRoom / valueWidth : 1.f);
    actionButton->reset(item);
}

// Checks the row, the level cap and the jewels before changing anything, so a refused click spends
// nothing. It does not call refresh itself: the new level and price show when resetData next runs.
void upgradeCell::onClickUpgrade() {
    auto& items = itemManager::getInstance()->items;
    if (rowIndex < 1 || rowIndex - 1 >= static_cast<int>(items.size())) return;
    const ITEM_DATA& item = items[static_cast<std::size_t>(rowIndex - 1)];
    if (item.isMaxLevel()) return;
    GameManager* gm = GameManager::getInstance();
    // Taken before upgradeLevel, because item refers to the live list entry rather than a copy.
    // Holding exactly the price is enough to buy.
    const long long price = item.getCurNeedJewel();
    if (gm->jewelCnt() < price) {
        if (alertBox* alert = alertBox::createWithKey("MSG_UPGRADE_NOT_ENOUGH_JEWEL", 160)) {
            alert->addBtn(alertBox::BTN_NO, nullptr);
            alert->addBtn(alertBox::BTN_YES,
                          [] { GameManager::getInstance()->pushScene(SCENE_SHOP); });
        }
        return;
    }
    screenKit::playClick();
    gm->spendJewels(price);
    itemManager::getInstance()->upgradeLevel(rowIndex - 1);
    if (overlayEtcBase::_this)
        overlayEtcBase::_this->refreshJewel();
    else
        gm->saveAllData();
    // The flash covers the whole row and removes itself after 0.3 s, so no pointer to it is kept;
    // quick repeated purchases simply stack several.
    if (auto* flash = screenKit::roundBox()) {
        const engine::Size box = rowBox->getContentSize();
        flash->setContentSize(box);
        flash->setPosition(box.width * 0.5f, box.height * 0.5f);
        rowBox->addChild(flash, Z_FLASH);
        flash->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    }
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_ITEM_UPGRADE, false, 1.0f);
}
