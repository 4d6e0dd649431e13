/*
 * Puts up the install-reward popup for the first notice in the manager's list. create refuses
 * without a parent or notices, init builds the panel from the bottom layer up, and the popup joins
 * its parent once that has succeeded. From then on update looks the notice up by its app id and
 * rewrites the countdown. The close button, a tap outside the panel and the Download button all
 * end in onClose.
 */
#include "game/screens/popupAppDownload.h"

#include <algorithm>

#include "_common/network/_noticeMgr.h"
#include "_common/network/iconUrlForSize.h"
#include "_common/network/roundAsyncSprite.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/screens/screenKit.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr int Z_PARTS = 100;  // the panel's texts and buttons

}  // namespace

popupAppDownload* popupAppDownload::_this = nullptr;

popupAppDownload* popupAppDownload::create(engine::Node* parent) {
    if (!parent || _noticeMgr::getInstance()->items.empty()) return nullptr;
    // hasTopBar has to be cleared before init, because init runs the base class's init as its
    // first step.
    auto* popup = engine::createWith<popupAppDownload>([](popupAppDownload* made) {
        made->hasTopBar = false;
        return made->init();
    });
    if (!popup) return nullptr;
    parent->addChild(popup, screenLayers::INSTALL_POPUP);
    return popup;
}

popupAppDownload::popupAppDownload() {
    _this = this;
}

popupAppDownload::~popupAppDownload() {
    // A newer popup may have taken the pointer over by now, and its entry must survive this
    // destructor.
    if (_this == this) _this = nullptr;
}

bool popupAppDownload::init() {
    if (!overlayEtcBase::init()) return false;
    setName("popupAppDownload");
    GameManager* gm = GameManager::getInstance();
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;
    if (auto* dim = engine::LayerColor::create({22, 22, 22, 140})) {
        dim->setContentSize({w, h});
        addChild(dim, screenLayers::DIM);
    }
    // A window-sized button: a tap that the panel does not take closes the popup.
    if (auto* outside = spriteButton::create(engine::Size{w, h})) {
        outside->setAnchorPoint({0.f, 0.f});
        outside->setPosition(0.f, 0.f);
        addChild(outside, screenLayers::SWALLOW);
        screenKit::onRelease(outside, [this] { onClose(); });
    }
    panel = screenKit::roundBox();
    if (!panel) return false;
    panel->setContentSize({PANEL_W, PANEL_H});
    panel->setPosition(w * 0.5f, h * 0.5f);
    addChild(panel, 10);
    if (auto* face =
            engine::Scale9Sprite::createWithSpriteFrameName("box_11", engine::Rect{5, 5, 1, 1})) {
        // Fully transparent, so its colour does not show. It is there to take taps on the panel,
        // which would otherwise reach the window-sized button and close the popup; z -1 keeps it
        // beneath the panel's other children.
        face->setContentSize({PANEL_W, PANEL_H});
        face->setColor({0, 255, 0});
        face->setOpacity(0);
        if (auto* swallow = spriteButton::create(face)) {
            swallow->setPosition(PANEL_W * 0.5f, PANEL_H * 0.5f);
            panel->addChild(swallow, -1);
        }
    }
    spriteButton* close = spriteButton::create("btn_close");
    if (close) {
        close->setAnchorPoint({0.6f, 0.6f});
        close->setPosition(PANEL_W, PANEL_H);
        panel->addChild(close, 20);
        if (engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName("circle_100")) {
            const engine::Size size = close->getContentSize();
            circle->setPosition(size.width * 0.5f, size.height * 0.5f);
            circle->setScale(0.9f);
            circle->setColor({10, 10, 10});
            close->addChild(circle, -1);
        }
        closeButton = close;
        screenKit::onRelease(close, [this] {
            screenKit::playClick();
            onClose();
        });
    }

    _noticeItem* notice = _noticeMgr::getInstance()->getFirstItem();
    // A null here makes init fail, and create then returns null with nothing added to the parent.
    if (!notice) return false;
    shownAppId = notice->appId;
    const int reward = notice->reward.amount;
    icon = roundAsyncSprite::createCustom({255, 255, 255});
    if (icon) {
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setScale(ICON_SCALE);
        icon->setPosition(PANEL_W * 0.5f, ICON_Y);
        panel->addChild(icon, 20);
        // Fetched at the size it is drawn, not blown up from a small picture.
        icon->loadUrlImageWithFileCache2(iconUrlForSize(notice->imageUrl, 256.f * ICON_SCALE),
                                         nullptr);
    }
    // Centred, and clear of the close button in the panel's top right corner.
    const float titleRoom =
        2.f * ((close ? close->getBoundingBox().getMinX() : PANEL_W) - 8.f - PANEL_W * 0.5f);
    if (auto* title = engine::Label::createWithSystemFont(
            screenKit::text("notice_msg_download_apps_reward"), SYSTEM_FONT_BOLD, 74.f)) {
        title->setScale(0.5f);
        title->setColor({62, 33, 7});
        title->enableShadow({62, 33, 7, 255}, engine::Size{1.f, -1.f});
        title->setPosition(PANEL_W * 0.5f, 685.f);
        // The text is made at size 74 and drawn at half scale, so half the content width is what
        // shows. Without a close button the room is 2 * (540 - 8 - 270) = 524; a title 600 wide on
        // screen then gets 0.5 * 524 / 600, about 0.437.
        const float shown = title->getContentSize().width * 0.5f;
        if (shown > titleRoom) title->setScale(0.5f * titleRoom / shown);
        panel->addChild(title, Z_PARTS);
        headingLabel = title;
    }
    // The promoted app by name, between the countdown and its icon.
    if (auto* name = engine::Label::createWithSystemFont(appNameFromId(notice->appId),
                                                         SYSTEM_FONT_BOLD, 30.f)) {
        name->setColor({62, 33, 7});
        name->setPosition(PANEL_W * 0.5f, NAME_Y);
        const float width = name->getContentSize().width;
        // The limit of 480 leaves 30 units free at either side: a name 600 wide is scaled to 0.8.
        if (width > PANEL_W - 60.f) name->setScale((PANEL_W - 60.f) / width);
        panel->addChild(name, Z_PARTS);
        nameLabel = name;
    }
    countdownLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_REGULAR, 20.f);
    if (countdownLabel) {
        countdownLabel->setColor({62, 43, 27});
        countdownLabel->setPosition(PANEL_W * 0.5f, 650.f);
        panel->addChild(countdownLabel, Z_PARTS);
    }
    if (auto* message = engine::Label::createWithSystemFont(
            screenKit::withNumber(screenKit::text("MSG_APP_INSTALL_REWARD"), reward),
            SYSTEM_FONT_BOLD, 54.f)) {
        message->setScale(0.5f);
        message->setColor({62, 33, 7});
        message->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        // Wrapping is measured before the half scale: 1020 units of line width show as 510.
        message->setWidth((PANEL_W - 30.f) * 2.f);
        message->setPosition(PANEL_W * 0.5f, MESSAGE_Y);
        // Three wrapped lines would reach down onto the Download button: shrink to the room
        // between the button's top and the icon.
        const float height = message->getContentSize().height * 0.5f;
        // MESSAGE_ROOM is 86, so a text 100 high on screen gets 0.5 * 86 / 100 = 0.43.
        if (height > MESSAGE_ROOM) message->setScale(0.5f * MESSAGE_ROOM / height);
        panel->addChild(message, Z_PARTS);
        messageLabel = message;
    }
    if (auto* face =
            engine::Scale9Sprite::createWithSpriteFrameName("box_11", engine::Rect{5, 5, 1, 1})) {
        face->setContentSize({360.f, 86.f});
        face->setColor({124, 118, 107});
        if (auto* download = spriteButton::create(face)) {
            if (auto* label = engine::Label::createWithSystemFont(screenKit::text("Download"),
                                                                  SYSTEM_FONT_BOLD, 40.f)) {
                label->setColor({255, 255, 188});
                label->setPosition(180.f, 43.f);
                const float width = label->getContentSize().width;
                if (width > 330.f) label->setScale(330.f / width);
                download->addChild(label, Z_PARTS);
            }
            download->setPosition(PANEL_W * 0.5f, 60.f);
            panel->addChild(download, Z_PARTS);
            downloadButton = download;
            screenKit::onRelease(download, [this] {
                // onClose may destroy the popup, so the step after it goes to the manager and
                // touches no member.
                onClose();
                _noticeMgr::getInstance()->gotoAppInstall();
            });
        }
    }
    // Fills the empty countdown at once, ahead of the first scheduled frame.
    update(0.f);
    scheduleUpdate();
    panel->setScale(0.f);
    panel->runAction(engine::ScaleTo::create(0.15f, 1.f));
    return true;
}

_noticeItem* popupAppDownload::getShownNotice() const {
    // The result points into the manager's list, so look it up anew instead of keeping it. Null
    // means the app is no longer listed.
    for (_noticeItem& item : _noticeMgr::getInstance()->items)
        if (item.appId == shownAppId) return &item;
    return nullptr;
}

std::string popupAppDownload::appNameFromId(const std::string& appId) {
    // The notices carry only the package id; its last part is the app's own name.
    const size_t dot = appId.find_last_of('.');
    // "a.b.my_game" is cut to "my_game" and ends up as "My Game". An id without a dot is used
    // whole, and one ending in a dot gives an empty name.
    std::string name = dot == std::string::npos ? appId : appId.substr(dot + 1);
    std::replace(name.begin(), name.end(), '_', ' ');
    bool wordStart = true;
    for (char& c : name) {
        // Just ASCII a to z is raised; digits and other bytes stay as they are.
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ';
    }
    return name;
}

std::string popupAppDownload::remainText(double seconds) {
    // The fraction is cut, so 0.9 seconds already reads as expired. 3725 gives 1 hour, 2 minutes,
    // 5 seconds; from 86400 on the days come first, and 90061 gives 1 day, 1 hour, 1 minute, 1
    // second.
    const long long s = static_cast<long long>(seconds);
    if (s < 1) return screenKit::text("Expired");
    const double h = static_cast<double>((s % 86400) / 3600);
    const double m = static_cast<double>((s % 3600) / 60);
    const double sec = static_cast<double>(s % 60);
    if (s < 86400)
        return screenKit::withNumbers(screenKit::text("msg_install_event_remain"), {h, m, sec});
    return screenKit::withNumbers(screenKit::text("msg_install_event_remain_days"),
                                  {static_cast<double>(s / 86400), h, m, sec});
}

void popupAppDownload::update(float) {
    if (!countdownLabel) return;
    const _noticeItem* notice = getShownNotice();
    // A notice that has gone counts as 0, which shows the expired text. The label is rewritten
    // when the whole second changes, not on each frame.
    const int s = notice ? static_cast<int>(notice->getRemainSec()) : 0;
    if (s == lastRemain) return;
    lastRemain = s;
    countdownLabel->setString(remainText(s));
}

void popupAppDownload::onClose() {
    // Cleared here already, as the destructor runs later if something else still holds the popup.
    // removeFromParent comes last because it may release this object.
    if (_this == this) _this = nullptr;
    removeFromParent();
}
