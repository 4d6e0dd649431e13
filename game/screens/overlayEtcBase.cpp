#include "game/screens/overlayEtcBase.h"

#include <algorithm>

#include "_common/ui/LabelEx.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/MoveTo.h"
#include "game/flow/GameManager.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/screenKit.h"

namespace {

constexpr int Z_TOP_BAR = 5000;  // the back button and the jewel counter, above the screen's list

}  // namespace

overlayEtcBase* overlayEtcBase::_this = nullptr;

overlayEtcBase::overlayEtcBase() {
    _this = this;
}

overlayEtcBase::~overlayEtcBase() {
    // Balances the retain in init, which keeps the label alive while it has no parent.
    if (titleLabel) titleLabel->release();
    if (_this == this) _this = nullptr;
}

bool overlayEtcBase::init() {
    if (!baseOverlay::init()) return false;
    if (!hasTopBar) return true;
    GameManager* gm = GameManager::getInstance();
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;
    jewelButton = jewelShopBtn::create();
    if (jewelButton) {
        jewelButton->setPosition(w, h);
        addChild(jewelButton, Z_TOP_BAR);
    }
    titleLabel = LabelEx::createCenterSystemFont(SYSTEM_FONT_BOLD, gm->getFontSize(64), "");
    if (titleLabel) titleLabel->retain();
    backButton = spriteButton::create("btn_back");
    if (backButton) {
        backButton->setScale(0.7f);
        backButton->setPosition(50.f, h - 50.f);
        addChild(backButton, Z_TOP_BAR);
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
    resizeTitle();  // a longer balance leaves the title less room
}

void overlayEtcBase::resizeTitle() {
    if (!titleLabel) return;
    // Centred on the screen, clear of the back button on the left and of the jewel counter,
    // whose width grows with the balance, on the right; a very long balance moves the title
    // into the room left between them.
    const float w = GameManager::getInstance()->winSize().width;
    const float centre = w * 0.5f;
    float left = centre - TITLE_MAX_WIDTH * 0.5f;
    float right = centre + TITLE_MAX_WIDTH * 0.5f;
    if (backButton) left = std::max(left, backButton->getBoundingBox().getMaxX() + TITLE_GAP);
    if (jewelButton && jewelButton->getCountLabel()) {
        const jewelLabel* count = jewelButton->getCountLabel();
        const float countRight = jewelButton->convertToWorldSpace(count->getPosition()).x -
                                 convertToWorldSpace({0.f, 0.f}).x;
        right = std::min(right, countRight - count->getTotalWidth() - TITLE_GAP);
    }
    const float half = std::min(centre - left, right - centre);
    const float width = titleLabel->getContentSize().width;
    float x = centre;
    float room = 2.f * half;
    if (width > room && right - left > room) {
        x = (left + right) * 0.5f;
        room = right - left;
    }
    titleLabel->setPositionX(x);
    titleLabel->setScale(width > room && room > 0.f ? room / width : 1.f);
}
