#include "game/screens/overlayEtcBase.h"

#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/MoveTo.h"
#include "game/flow/GameManager.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/screenKit.h"

overlayEtcBase* overlayEtcBase::_this = nullptr;

overlayEtcBase::overlayEtcBase() {
    _this = this;
}

overlayEtcBase::~overlayEtcBase() {
    if (titleLabel) titleLabel->release();
    if (_this == this) _this = nullptr;
}

bool overlayEtcBase::init() {
    if (!baseOverlay::init()) return false;
    if (!hasTopBar) return true;
    GameManager* gm = GameManager::getInstance();
    const float w = gm->winSize.width;
    const float h = gm->winSize.height;
    jewelButton = jewelShopBtn::create();
    if (jewelButton) {
        jewelButton->setPosition(w, h);
        addChild(jewelButton, 5000);
    }
    titleLabel = LabelEx::createCenterSystemFont(SYSTEM_FONT_BOLD, gm->getFontSize(64), "");
    if (titleLabel) titleLabel->retain();
    backButton = spriteButton::create("btn_back");
    if (backButton) {
        backButton->setScale(0.7f);
        backButton->setPosition(50.f, h - 50.f);
        addChild(backButton, 5000);
        // The handler leaves this screen: nothing of it is touched afterwards.
        screenKit::onRelease(backButton, [this] { onClose(); });
    }
    setPosition(0.f, h);
    runAction(engine::MoveTo::create(0.1f, {0.f, 0.f}));
    return true;
}

void overlayEtcBase::onClose() {
    screenKit::playClick();
    GameManager::getInstance()->popScene();
}

void overlayEtcBase::refreshJewel() {
    showJewels();
    GameManager::getInstance()->saveAllData();
}

void overlayEtcBase::showJewels() {
    if (jewelButton) jewelButton->refresh();
    jewelChanged();
}

void overlayEtcBase::resizeTitle() {
    if (!titleLabel) return;
    const float width = titleLabel->getContentSize().width;
    if (width > TITLE_MAX_WIDTH) titleLabel->setScale(TITLE_MAX_WIDTH / width);
}
