/*
 * A button that shows the jewel count and opens the shop scene when released.
 */
#include "game/screens/jewelShopBtn.h"

#include "_common/ui/jewelLabel.h"
#include "engine/base/Ref.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"

namespace {

constexpr int Z_COUNT = 5000;  // above the button's face

}  // namespace

jewelShopBtn* jewelShopBtn::create() {
    return engine::createWith<jewelShopBtn>([](jewelShopBtn* b) { return b->initJewelButton(); });
}

bool jewelShopBtn::initJewelButton() {
    if (!initWithSize({200.f, 100.f})) return false;
    setAnchorPoint({1.f, 1.f});
    countLabel = jewelLabel::create(-1, false);
    // Without the label the button still works, so its absence isn't a failure; refresh checks for
    // null for the same reason.
    if (countLabel) {
        countLabel->setPosition(190.f, 60.f);
        countLabel->setAnchorPoint({0.f, 0.5f});
        addChild(countLabel, Z_COUNT);
    }
    // The handler captures nothing, so it doesn't depend on this button's state.
    screenKit::onRelease(this, [] {
        screenKit::playClick();
        GameManager::getInstance()->pushScene(SCENE_SHOP);
    });
    return true;
}

void jewelShopBtn::refresh() {
    if (countLabel) countLabel->refresh();
}
