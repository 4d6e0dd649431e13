/*
 * Shows one skin of the list as either an open box with moving snakes or a priced block, and
 * handles choosing and buying it. reset decides between the two from the price that skinManager
 * reports, and check then acts on what reset has put on screen: a visible select frame means the
 * skin is unlocked. All cells share _checkedSkinCell, so choosing one cell takes the mark off the
 * one before. Cells are reused for other skins, so reset has to undo whatever the last skin left
 * behind.
 */
#include "game/screens/skinOneCell.h"

#include <algorithm>

#include "_common/SoundManager.h"
#include "_common/ui/BlockColor.h"
#include "_common/ui/jewelLabel.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/CachedNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/flow/registerGameSounds.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/skinManager.h"
#include "game/screens/alertBox.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/screenKit.h"

namespace {

// This cell's layers: the lock, its cover, its price, and the flash of a choice above all.
constexpr int Z_LOCK = 100;
constexpr int Z_PRICE = 200;
constexpr int Z_FLASH = 100000;

}  // namespace

skinOneCell* skinOneCell::_checkedSkinCell = nullptr;

namespace {

// The frame stands 6 units out from the inner box on each side: (170 - 158) / 2.
constexpr float FRAME = 170.f;
constexpr float INNER = 158.f;
const engine::Color3B FRAME_IDLE{50, 50, 50};
const engine::Color3B FRAME_SELECTED{0, 255, 0};
const engine::Color3B INNER_COLOUR{20, 20, 20};

void upgradeSound() {
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_ITEM_UPGRADE, false, 1.0f);
}

}  // namespace

skinOneCell* skinOneCell::create() {
    return engine::createWith<skinOneCell>();
}

skinOneCell::~skinOneCell() {
    // The shared pointer does not own the cell, so it must not outlast it.
    if (_checkedSkinCell == this) _checkedSkinCell = nullptr;
}

bool skinOneCell::init() {
    if (!engine::Node::init()) return false;
    selectFrame = screenKit::roundBox();
    if (!selectFrame) return false;
    selectFrame->setContentSize({FRAME, FRAME});
    selectFrame->setColor(FRAME_IDLE);
    addChild(selectFrame, -10);

    auto* clip = engine::ui::Layout::create();
    if (!clip) return false;
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setContentSize({INNER, INNER});
    // Cuts the demo snakes off at the edge of the inner box.
    clip->setClippingEnabled(true);
    addChild(clip, 0);
    innerBox = screenKit::roundBox();
    if (!innerBox) return false;
    innerBox->setContentSize({INNER, INNER});
    innerBox->setPosition(INNER * 0.5f, INNER * 0.5f);
    innerBox->setColor(INNER_COLOUR);
    clip->addChild(innerBox);

    lockBlock = engine::Sprite::createWithSpriteFrameName("block3");
    if (!lockBlock) return false;
    // The unscaled size: the gloss and the price are children of the block and are placed in its
    // own units, which the scale below then stretches along with it.
    const engine::Size block = lockBlock->getContentSize();
    lockBlock->setScale(INNER / block.width, INNER / block.height);
    // The block, its gloss and its price fill most of the screen three layers deep: drawn
    // once as one picture, they fill it once.
    lockCover = engine::CachedNode::create(lockBlock->getBoundingBox());
    if (!lockCover) return false;
    addChild(lockCover, Z_LOCK);
    lockCover->addChild(lockBlock);
    if (engine::Sprite* over = engine::Sprite::createWithSpriteFrameName("block_over")) {
        over->setScale(1.4f, 1.1f);
        over->setOpacity(220);
        over->setPosition(block.width * 0.5f, block.height * 0.5f - 6.f);
        lockBlock->addChild(over, Z_LOCK);
    }
    priceLabel = jewelLabel::create(20, true);
    if (!priceLabel) return false;
    priceLabel->setPosition(block.width * 0.5f, block.height * 0.5f - 6.f);
    priceLabel->setScale(0.76f);
    priceLabel->setVisible(false);
    lockBlock->addChild(priceLabel, Z_PRICE);
    return true;
}

void skinOneCell::dropSnakes() {
    if (!demoSnakes) return;
    demoSnakes->removeFromParent();
    demoSnakes = nullptr;
}

// Calling this again with the same skin keeps its snakes and its mark but reads the price afresh;
// a different number clears both first.
void skinOneCell::reset(int skin) {
    if (skin != skinNo) {
        dropSnakes();
        if (_checkedSkinCell == this) {
            // check(false) only repaints the frame, so the shared pointer is cleared separately.
            check(false);
            _checkedSkinCell = nullptr;
        }
    }
    skinNo = skin;
    if (skin < 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    skinManager* skins = skinManager::getInstance();
    // A negative price counts as 0, which means unlocked.
    openPrice = static_cast<int>(std::max(0LL, skins->getNeedJewelForOpen(skin)));
    priceLabel->setVisible(openPrice > 0);
    if (openPrice < 1) {
        selectFrame->setVisible(true);
        // The parent is the clipping box from init; hiding it hides the inner box and the snakes
        // together.
        innerBox->getParent()->setVisible(true);
        lockBlock->setVisible(false);
        lockCover->setVisible(false);
        innerBox->setColor(INNER_COLOUR);
        if (demoSnakes) {
            demoSnakes->scheduleUpdate();
        } else {
            demoSnakes = doubleSnake::create(GameManager::getInstance()->makeFieldContext(true),
                                             skin, 70, 5, false);
            if (demoSnakes) {
                demoSnakes->setPosition(INNER * 0.5f, INNER * 0.5f + 52.f);
                demoSnakes->setScale(0.8f);
                innerBox->addChild(demoSnakes, 10);
            }
        }
        // The frame has to be visible by now, or check(true) would take the buying path. For the
        // current skin this also sets the mark when the list is first filled.
        check(skin == static_cast<int>(skins->curSkinNo));
        return;
    }
    selectFrame->setVisible(false);
    innerBox->getParent()->setVisible(false);
    lockBlock->setVisible(true);
    lockCover->setVisible(true);
    const engine::Color3B colour = BlockColor::forNumber(openPrice);
    innerBox->setColor(colour);
    lockBlock->setColor(colour);
    dropSnakes();
    priceLabel->setValue(openPrice);
    // The cover keeps a drawn picture, so it must be redrawn once the new colour and price are
    // both in place.
    lockCover->invalidate();
}

bool skinOneCell::check(bool on) {
    if (!on) {
        selectFrame->setColor(FRAME_IDLE);
        return false;
    }
    // reset shows the frame for unlocked skins only, so its visibility tells choosing from buying.
    if (selectFrame->isVisible()) {
        if (_checkedSkinCell == this) return false;
        // The old cell is repainted before the pointer moves on, while it can still be reached.
        if (_checkedSkinCell) _checkedSkinCell->check(false);
        _checkedSkinCell = this;
        skinManager::getInstance()->setCurSkinNo(skinNo);
        selectFrame->setColor(FRAME_SELECTED);
        return true;
    }
    GameManager* gm = GameManager::getInstance();
    // A balance equal to the price is enough: 300 jewels buy a skin that costs 300.
    if (gm->jewelCnt() < openPrice) {
        if (alertBox* alert = alertBox::createWithKey("MSG_SKIN_NOT_ENOUGH_JEWEL", 160)) {
            alert->addBtn(alertBox::BTN_NO, nullptr);
            alert->addBtn(alertBox::BTN_YES,
                          [] { GameManager::getInstance()->pushScene(SCENE_SHOP); });
        }
        return false;
    }
    upgradeSound();
    gm->spendJewels(openPrice);
    const bool unlocked = skinManager::getInstance()->decNeedJewelForOpen(skinNo, openPrice);
    openPrice = 0;
    if (overlayEtcBase::_this)
        overlayEtcBase::_this->refreshJewel();
    else
        gm->saveAllData();
    if (!unlocked) return false;
    const int skin = skinNo;
    // Forgetting the number makes reset treat the skin as new and rebuild the cell in its unlocked
    // look.
    skinNo = -1;
    reset(skin);
    flash();
    upgradeSound();
    // With the price now read as 0, reset has shown the frame, so this second call chooses the
    // skin instead of buying again.
    return check(true);
}

// Lays a box over the inner one that fades out in 0.3 seconds and then removes itself. It sits
// inside the clipping box, which is hidden while the skin is locked, so it has to come after
// reset.
void skinOneCell::flash() {
    auto* box = screenKit::roundBox();
    if (!box) return;
    box->setContentSize({INNER, INNER});
    box->setPosition(INNER * 0.5f, INNER * 0.5f);
    innerBox->addChild(box, Z_FLASH);
    box->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

// The frame's box is relative to the cell, so the cell's position is added to reach the holder's
// space. With the frame centred on a cell at (295, 85), its corner at (-85, -85) becomes (210, 0).
// The size is fixed in init, so this serves locked cells too, although their frame is hidden.
engine::Rect skinOneCell::getCellRect() const {
    engine::Rect r = selectFrame->getBoundingBox();
    r.origin.x += getPositionX();
    r.origin.y += getPositionY();
    return r;
}
