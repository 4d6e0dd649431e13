/*
 * Puts a spinner in the middle of the main scene, with an optional layer that takes touches. start
 * builds the indicator on first use and afterwards only switches its blocking; stop takes it away.
 * Both go through _this, which the constructor sets and the destructor clears.
 */
#include "game/screens/uiIndicator.h"

#include "_common/ui/spriteButton.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/screens/screenKit.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr int Z_SWALLOW = 1000;  // above the box and the spinner: nothing below is touched

}  // namespace

uiIndicator* uiIndicator::_this = nullptr;

void uiIndicator::start(bool block) {
    if (!_this) {
        // Without a main scene there is nothing to hang it on, and the call does nothing.
        if (!mainScene::_this) return;
        uiIndicator* indicator = engine::createWith<uiIndicator>();
        if (!indicator) return;
        const engine::Size win = GameManager::getInstance()->winSize();
        indicator->setPosition(win.width * 0.5f, win.height * 0.5f);
        mainScene::_this->addChild(indicator, screenLayers::BUSY);
    }
    // The constructor has already set _this, so a new indicator and an existing one are handled
    // alike.
    _this->setBlock(block);
}

void uiIndicator::stop() {
    if (!_this) return;
    uiIndicator* shown = _this;
    _this = nullptr;  // a start right after this builds a new one
    shown->removeFromParent();
}

uiIndicator::uiIndicator() {
    _this = this;
}

uiIndicator::~uiIndicator() {
    // After stop, _this may already point to a newer indicator, which must stay registered.
    if (_this == this) _this = nullptr;
}

bool uiIndicator::init() {
    if (!engine::Node::init()) return false;
    if (auto* box = screenKit::roundBox()) {
        box->setContentSize({200.f, 120.f});
        box->setColor({0, 0, 0});
        box->setOpacity(180);
        addChild(box, 10);
    }
    if (auto* spinner = engine::Sprite::createWithSpriteFrameName("indicator")) {
        spinner->setFlippedX(true);
        // 150 degrees a second, so a full turn takes 2.4 seconds.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 150.f)));
        addChild(spinner, 20);
    }
    // Centred on the indicator, which sits at the middle of the screen: it covers all of it.
    blocker = spriteButton::create(GameManager::getInstance()->winSize());
    if (blocker) addChild(blocker, Z_SWALLOW);
    return true;
}

void uiIndicator::setBlock(bool block) {
    // init succeeds even without the blocker, so it may be null here.
    if (!blocker) return;
    blocker->setTouchEnabled(block);
    blocker->setVisible(block);
}
