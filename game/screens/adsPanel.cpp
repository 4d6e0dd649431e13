#include "game/screens/adsPanel.h"

#include <set>

#include "_common/SoundManager.h"
#include "_common/ui/LabelEx.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/overlayMain.h"
#include "game/screens/screenKit.h"

namespace {

std::set<const adsPanel*>& livePanels() {
    static std::set<const adsPanel*> panels;
    return panels;
}

}  // namespace

adsPanel* adsPanel::createCustom() {
    auto* p = new adsPanel();
    if (!p->initPanel()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

adsPanel::adsPanel() {
    livePanels().insert(this);
}

adsPanel::~adsPanel() {
    livePanels().erase(this);
}

bool adsPanel::isAlive(const adsPanel* panel) {
    return panel && livePanels().count(panel) > 0;
}

bool adsPanel::initPanel() {
    auto* back = screenKit::roundBox();
    if (!back) return false;
    back->setContentSize({160.f, 66.f});
    back->setColor({10, 10, 10});
    rewardLabel = engine::Label::createWithSystemFont("", SYSTEM_FONT_BOLD,
                                                      GameManager::getInstance()->getFontSize(20));
    if (!rewardLabel) return false;
    rewardLabel->setAnchorPoint({0.5f, 0.5f});
    rewardLabel->setColor({255, 255, 230});
    rewardLabel->setPosition(108.f, 33.f);
    back->addChild(rewardLabel, 10);
    videoIcon = engine::Sprite::createWithSpriteFrameName("video_clip");
    if (videoIcon) {
        videoIcon->setScale(0.36f);
        videoIcon->setColor({255, 255, 230});
        videoIcon->setPosition(34.f, 33.f);
        back->addChild(videoIcon, 20);
    }
    setBonusCnt(GameManager::getInstance()->getRewardAdsCnt());
    if (!initWithScale9(back)) return false;
    screenKit::onRelease(this, [this] { onClick(); });
    resetVisible();
    return true;
}

void adsPanel::setBonusCnt(int count) {
    rewardCnt = count;
    if (!rewardLabel) return;
    rewardLabel->setString(screenKit::withNumber(screenKit::text("+%d Jewels"), count));
    // The amount stays inside the panel, right of the icon.
    const float width = rewardLabel->getContentSize().width;
    rewardLabel->setScale(width > 96.f ? 96.f / width : 1.f);
}

void adsPanel::refreshRewardCnt() {
    setBonusCnt(GameManager::getInstance()->getRewardAdsCnt());
}

void adsPanel::resetVisible(float) {
    stopActionByTag(RECHECK_TAG);
    const bool ready = serviceSeam::isVideoAvailable();
    setVisible(ready);
    if (ready) return;
    engine::Action* again = engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { resetVisible(); }));
    again->setTag(RECHECK_TAG);
    runAction(again);
}

bool adsPanel::startAnimation() {
    if (animating) return false;
    animating = true;
    stopAllActions();
    setOpacity(255);
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(5.f), engine::FadeTo::create(0.7f, 30),
                                 engine::FadeTo::create(0.1f, 255))));
    return true;
}

void adsPanel::stopAnimation() {
    animating = false;
    stopAllActions();
    setOpacity(255);
}

void adsPanel::onClick() {
    adsPanel* self = this;
    if (serviceSeam::showVideoAds([self](bool rewarded) { grantReward(rewarded, self); }))
        resetVisible();
}

void adsPanel::grantReward(bool rewarded, adsPanel* startedBy) {
    if (!rewarded) return;
    GameManager* gm = GameManager::getInstance();
    gm->rewardViewCnt = static_cast<long long>(gm->rewardViewCnt) + 1;
    gm->jewelCnt = static_cast<long long>(gm->jewelCnt) + gm->getRewardAdsCnt();
    // The title may have been rebuilt or left while the video played: saved either way.
    if (overlayMain::_this)
        overlayMain::_this->refreshJewel();
    else
        gm->saveAllData();
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_JEWEL, false, 1.0f);
    if (isAlive(startedBy)) startedBy->resetVisible();
}
