/*
 * Builds the title screen and leads from it to the run, the leaderboard and the upgrade, skin and
 * options screens. Most of the picture hangs on one content node that shrinks on short screens,
 * while the corner buttons and the promotion panel sit on the overlay itself. A touch that reaches
 * the overlay's own listener starts the run, or shows the help the first time. When the jewel
 * balance changes, showJewels refreshes the counter first, then the marks on the buttons and the
 * panel, whose place depends on the counter's width.
 */
#include "game/screens/overlayMain.h"

#include "_common/network/_noticeMgr.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/flow/screenFactory.h"
#include "game/flow/serviceSeam.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "game/screens/adsPanel.h"
#include "game/screens/alertBox.h"
#include "game/screens/appsPanel.h"
#include "game/screens/bestScore.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/popupAppDownload.h"
#include "game/screens/screenKit.h"
#include "game/screens/textMsgLabel.h"
#include "game/screens/titleFrameNode.h"

namespace {

// This screen's layers besides the panel and the help below.
constexpr int Z_LOGO = 100;
constexpr int Z_CONTROLS = 5000;
constexpr int Z_ON_BUTTON = 2000000;  // above a button's press shade

}  // namespace

overlayMain* overlayMain::_this = nullptr;
// Static, so it outlives the overlay: the first title waits 3 seconds before its panel, later ones
// 0.1.
bool overlayMain::panelDelayUsed = false;

namespace {

constexpr int PANEL_Z = 50000;
// The demo snakes' lowest point, from the middle of the title: above "Tap to start".
constexpr float SNAKES_FLOOR = -150.f;
// The first-run help covers all of the title, the promotion panel included.
constexpr int HELP_Z = PANEL_Z + 10000;

// Returns null, with nothing added to the parent, when the button cannot be made; makeNewMark
// checks for that before it puts a mark on one.
spriteButton* titleButton(engine::Node* parent, const char* frame, float x, float y,
                          engine::Color3B colour) {
    spriteButton* button = spriteButton::create(frame);
    if (!button) return nullptr;
    button->setPosition(x, y);
    if (engine::Node* face = button->getFaceSprite()) face->setColor(colour);
    parent->addChild(button, Z_CONTROLS);
    return button;
}

void okAlert(const char* key) {
    if (alertBox* alert = alertBox::createWithKey(key, 160))
        alert->addBtn(alertBox::BTN_OK, nullptr);
}

}  // namespace

overlayMain* overlayMain::create() {
    return engine::createWith<overlayMain>();
}

overlayMain::overlayMain() {
    _this = this;
}

overlayMain::~overlayMain() {
    // A newer title may have taken the pointer before this one is destroyed, and its entry must
    // stay.
    if (_this == this) _this = nullptr;
}

bool overlayMain::init() {
    if (!baseOverlay::init()) return false;
    setName("overlayMain");
    GameManager* gm = GameManager::getInstance();
    runFlags& flags = gm->getRunFlags();
    // Cleared whenever a title is built, so none of the three stays on from a run played before
    // it.
    flags.boosterOn = false;
    flags.magnetOn = false;
    flags.doubleOn = false;
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;

    contentNode = engine::Node::create();
    contentNode->setAnchorPoint({0.5f, 0.5f});
    contentNode->setContentSize({w, h});
    contentNode->setPosition(w * 0.5f, h * 0.5f);
    // The layout is made for a height of 960. At 768 the scale is 0.8 about the middle of the
    // screen, so the buttons placed 345 below the middle end up 276 below it.
    if (h < 960.f) contentNode->setScale(h / 960.f);
    addChild(contentNode, 0);

    jewelButton = jewelShopBtn::create();
    if (jewelButton) {
        jewelButton->setPosition(w, h);
        // Added to the overlay and not to the content node, so it stays in the corner at full size
        // on short screens too.
        addChild(jewelButton, Z_CONTROLS);
    }

    if (auto* logo = titleFrameNode::create()) {
        logo->setAnchorPoint({0.5f, 0.5f});
        logo->setPosition(w * 0.5f, h * 0.5f + 290.f);
        contentNode->addChild(logo, Z_LOGO);
    }
    if (auto* best = bestScore::create(false)) {
        best->setPosition(w * 0.5f, h * 0.5f + 100.f);
        contentNode->addChild(best, Z_CONTROLS);
    }
    if (auto* start = textMsgLabel::create(screenKit::text("Tap_to_start"))) {
        start->setPosition(w * 0.5f, h * 0.5f - 200.f);
        contentNode->addChild(start, Z_CONTROLS);
    }
    rankButton =
        titleButton(contentNode, "btn_rank", w * 0.5f - 200.f, h * 0.5f - 345.f, {192, 255, 255});
    upgradeButton =
        titleButton(contentNode, "btn_upgrade", w * 0.5f, h * 0.5f - 345.f, {192, 255, 192});
    skinButton =
        titleButton(contentNode, "btn_skin", w * 0.5f + 200.f, h * 0.5f - 345.f, {255, 255, 192});
    // Each of these leaves the title: nothing of it is touched after the change of screen.
    screenKit::onRelease(rankButton, [this] { onLeaderboard(); });
    screenKit::onRelease(upgradeButton, [] {
        screenKit::playClick();
        GameManager::getInstance()->pushScene(SCENE_UPGRADE);
    });
    screenKit::onRelease(skinButton, [] {
        screenKit::playClick();
        GameManager::getInstance()->pushScene(SCENE_SKIN);
    });
    // Needs the upgrade and skin buttons, which are therefore made first.
    makeNewMark();

    optionsButton = spriteButton::create("btn_option");
    if (optionsButton) {
        optionsButton->setScale(0.7f);
        optionsButton->setPosition(50.f, h - 50.f);
        addChild(optionsButton, Z_CONTROLS);
        screenKit::onRelease(optionsButton, [] {
            screenKit::playClick();
            GameManager::getInstance()->pushScene(SCENE_OPTIONS);
        });
    }

    if (auto* snakes =
            doubleSnake::create(gm->makeFieldContext(true), skinManager::getInstance()->curSkinNo,
                                80, itemManager::getInstance()->getInitTailSize(), true)) {
        snakes->setPosition(w * 0.5f, h * 0.5f);
        // A longer start length would run the bodies under "Tap to start": they end above it.
        auto* room = engine::LayerColor::create({255, 255, 255, 255}, w, h);
        auto* clip = room ? engine::ClippingNode::create(room) : nullptr;
        if (clip) {
            // The stencil is as large as the screen and is moved up, so its lower edge is the cut.
            // At a height of 960 the edge lies at 480 - 150 = 330, while "Tap to start" is centred
            // at 280.
            room->setPosition(0.f, h * 0.5f + SNAKES_FLOOR);
            clip->addChild(snakes);
            contentNode->addChild(clip, 10);
        } else {
            // Without a stencil the snakes are still shown, just not cut off.
            contentNode->addChild(snakes, 10);
        }
    }

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    const float delay = panelDelayUsed ? 0.1f : 3.0f;
    panelDelayUsed = true;
    // The panel comes through an action of this overlay; showJewels may have made one before that,
    // and makeAppsPanel then updates the existing one.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { makeAppsPanel(); })));
    return true;
}

bool overlayMain::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what brings its end to onTouchEnded, where the tap is acted on.
    return true;
}

void overlayMain::onTouchMoved(engine::Touch*, engine::Event*) {}

// showHelp() being true means the help has had its turn, so the tap starts the run. Otherwise this
// tap is spent on the help.
void overlayMain::onTouchEnded(engine::Touch*, engine::Event*) {
    GameManager* gm = GameManager::getInstance();
    if (gm->showHelp()) {
        // Closes this overlay: nothing of it is touched afterwards.
        gm->gameStart();
        return;
    }
    // Set and saved before the popup is made, so the help is tried once even if it cannot be built
    // or the game is closed while it is open.
    gm->setShowHelp(true);
    gm->saveAllData();
    if (engine::Node* help = screenFactory::makeHelpPopup(true)) {
        addChild(help, HELP_Z);
        return;
    }
    // Without a help screen the first tap starts the run like every later one.
    gm->gameStart();
}

// Goes through three gates in order: a network, a sign-in, then the board. Either of the first two
// failing ends in an alert of its own.
void overlayMain::onLeaderboard() {
    screenKit::playClick();
    if (!serviceSeam::isNetworkAvailable()) {
        okAlert("MSG_NEED_NETWORK");
        return;
    }
    // The answer may come after the title has gone, so the callback captures nothing and works
    // through the game manager and the service calls.
    GameManager::getInstance()->connectGameCenter(true, [](bool signedIn) {
        if (!signedIn) {
            okAlert("MSG_GC_NEED_CONNECT");
            return;
        }
        // Sent before the board opens, so the request for the player's best goes out ahead of the
        // one to show it.
        GameManager::getInstance()->sendHighScore();
        serviceSeam::showLeaderboard();
    });
}

// For a balance that still has to be saved; showJewels alone does the same refresh without the
// save.
void overlayMain::refreshJewel() {
    GameManager::getInstance()->saveAllData();
    showJewels();
}

void overlayMain::showJewels() {
    if (jewelButton) jewelButton->refresh();
    makeNewMark();
    makeAppsPanel();
}

// Adds marks but takes none away: a mark once made stays until its button goes, and the pointer
// check prevents a second one on top of it.
void overlayMain::makeNewMark() {
    const auto jewels = static_cast<unsigned long long>(GameManager::getInstance()->jewelCnt());
    auto mark = [](spriteButton* button) -> engine::Sprite* {
        if (!button) return nullptr;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("new_mark");
        if (!sprite) return nullptr;
        const engine::Size size = button->getContentSize();
        sprite->setPosition(size.width, size.height);
        // The mark hangs over the button's top right corner: one 50 wide is drawn 40 wide, with 32
        // inside the button and 8 outside.
        sprite->setAnchorPoint({0.8f, 0.8f});
        sprite->setScale(0.8f);
        button->addChild(sprite, Z_ON_BUTTON);
        // Three hops of 10 units in 0.7 s, then 2 s of rest. The jump has no net movement, so the
        // endless repeat does not make the mark drift.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::JumpBy::create(0.7f, {0.f, 0.f}, 10.f, 3), engine::DelayTime::create(2.f))));
        return sprite;
    };
    if (!upgradeNewMark && itemManager::getInstance()->isNew(jewels))
        upgradeNewMark = mark(upgradeButton);
    if (!skinNewMark && skinManager::getInstance()->isNew(jewels)) skinNewMark = mark(skinButton);
}

// Keeps at most one of the two panels: the apps panel when there is something to promote, the ads
// panel otherwise. It can be called repeatedly; a panel of the right kind is reused and moved, and
// one of the other kind is removed first.
void overlayMain::makeAppsPanel() {
    if (!jewelButton) return;
    const jewelLabel* count = jewelButton->getCountLabel();
    // The panels' right edge goes 16 units left of the counter. With the button at x = 640 and a
    // counter 120 wide, that is 640 - 136 = 504.
    const engine::Vec2 target{
        jewelButton->getPositionX() - ((count ? count->getTotalWidth() : 0.f) + 16.f),
        jewelButton->getPositionY() - 34.f};
    _noticeMgr* notices = _noticeMgr::getInstance();
    // Runs before the list is tested for being empty, so the choice of panel rests on what is left
    // in it.
    notices->removeItemIfCase(true);
    // While a popupAppDownload is registered the apps panel is not used, even with notices
    // waiting.
    const bool promote = !notices->items.empty() &&
                         static_cast<bool>(pemtikCommonSvrMgr::getInstance()->appInfo.useReward) &&
                         !popupAppDownload::_this;
    if (promote) {
        if (adsPanelNode) {
            adsPanelNode->removeFromParent();
            // The pointer has to be cleared with the removal, since later calls read it to tell
            // whether the panel exists.
            adsPanelNode = nullptr;
        }
        if (appsPanelNode) {
            appsPanelNode->resetApps();
        } else if ((appsPanelNode = appsPanel::createCustom())) {
            appsPanelNode->setAnchorPoint({1.f, 0.5f});
            addChild(appsPanelNode, PANEL_Z);
        }
        if (appsPanelNode) appsPanelNode->setPosition(target);
        return;
    }
    if (appsPanelNode) {
        appsPanelNode->removeFromParent();
        appsPanelNode = nullptr;
    }
    // Created on the first call that needs it and kept by later ones, which refresh its count and
    // its place below.
    if (!adsPanelNode && (adsPanelNode = adsPanel::createCustom())) {
        adsPanelNode->setAnchorPoint({1.f, 0.5f});
        addChild(adsPanelNode, PANEL_Z);
    }
    if (!adsPanelNode) return;
    adsPanelNode->refreshRewardCnt();
    // Set on every call that gets here, since the counter's width may have changed with the
    // balance.
    adsPanelNode->setPosition(target);
}
