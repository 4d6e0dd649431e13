/*
 * Promotes one app from the notice list with its icon and reward, and opens the install popup on a
 * tap. Only the app's id is kept; update looks the notice up by it, hides the panel when the
 * notice is gone and disables it when its time has run out. resetApps moves on to another app when
 * the first notice changes.
 */
#include "game/screens/appsPanel.h"

#include "_common/network/_noticeMgr.h"
#include "_common/network/iconUrlForSize.h"
#include "_common/network/roundAsyncSprite.h"
#include "_common/ui/LabelEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/screens/adsPanel.h"
#include "game/screens/overlayMain.h"
#include "game/screens/popupAppDownload.h"
#include "game/screens/screenKit.h"

appsPanel* appsPanel::createCustom() {
    auto* p = new appsPanel();
    if (!p->initPanel()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool appsPanel::initPanel() {
    _noticeMgr* notices = _noticeMgr::getInstance();
    // With nothing to promote there is no panel: createCustom returns null, and callers must
    // expect that.
    if (notices->items.empty()) return false;
    engine::Scale9Sprite* back = adsPanel::makeFace(rewardLabel);
    if (!back) return false;
    icon = roundAsyncSprite::createCustom({10, 10, 10});
    if (icon) {
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setFadeIn(false);
        icon->setScale(0.171875f);
        icon->setPosition(34.f, 33.f);
        back->addChild(icon, 20);
    }
    if (!initWithScale9(back)) return false;
    show(*notices->getFirstItem());
    scheduleUpdate();
    screenKit::onRelease(this, [] {
        screenKit::playClick();
        // The check on the open popup keeps repeated taps from stacking a second one.
        if (overlayMain::_this && !popupAppDownload::_this)
            popupAppDownload::create(overlayMain::_this);
    });
    return true;
}

void appsPanel::show(const _noticeItem& notice) {
    shownAppId = notice.appId;
    // Makes the next update set the enabled state afresh, even if the new offer has as many
    // seconds left as the old one.
    lastRemain = -1;
    if (icon) icon->loadUrlImageWithFileCache2(iconUrlForSize(notice.imageUrl, 44.f), nullptr);
    adsPanel::setRewardText(rewardLabel, static_cast<int>(notice.reward.amount));
}

// The result points into the notice list, so it should not be kept across a change of that list.
_noticeItem* appsPanel::getShownNotice() const {
    for (_noticeItem& item : _noticeMgr::getInstance()->items)
        if (item.appId == shownAppId) return &item;
    return nullptr;
}

void appsPanel::resetApps() {
    _noticeMgr* notices = _noticeMgr::getInstance();
    if (notices->items.empty()) return;
    const _noticeItem* first = notices->getFirstItem();
    if (!first || first->appId == shownAppId) return;
    show(*first);
    if (icon) {
        icon->setOpacity(0);
        icon->runAction(engine::FadeIn::create(0.5f));
    }
    // Applies the new app's visibility and enabled state now instead of at the next scheduled
    // update.
    update(0.f);
}

void appsPanel::update(float) {
    const _noticeItem* notice = getShownNotice();
    if (!notice) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // Cut to whole seconds, so the state is set only when the number changes. With 0.4 seconds
    // left this is 0, and the panel is already disabled.
    const int remain = static_cast<int>(notice->getRemainSec());
    if (remain == lastRemain) return;
    lastRemain = remain;
    // An offer that ran out can no longer be taken.
    setEnabled(remain >= 1);
}

void appsPanel::setEnabled(bool enabled) {
    spriteButton::setEnabled(enabled);
    setColor(enabled ? engine::Color3B{187, 173, 160} : engine::Color3B{60, 60, 60});
    if (!enabled) {
        // Must come before the dimming, because stopAnimation puts the icon back to full opacity.
        stopAnimation();
        if (icon) icon->setOpacity(60);
    } else if (icon) {
        icon->setOpacity(255);
    }
}

bool appsPanel::startAnimation() {
    if (animating) return false;
    animating = true;
    stopAllActions();
    setOpacity(255);
    // Builds a new action on each call, since an action drives one node and the panel and its icon
    // blink separately.
    auto blink = [] {
        return engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(5.f), engine::FadeTo::create(0.7f, 30),
            engine::FadeTo::create(0.1f, 255)));
    };
    runAction(blink());
    if (icon) icon->runAction(blink());
    return true;
}

void appsPanel::stopAnimation() {
    animating = false;
    stopAllActions();
    setOpacity(255);
    if (icon) {
        icon->stopAllActions();
        icon->setOpacity(255);
    }
}
