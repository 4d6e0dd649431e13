/*
 * Offers jewels for watching a video and pays them out when the video ends. initPanel assembles
 * the face, then resetVisible shows the panel or keeps polling until a video is ready. A tap goes
 * through onClick to the video service, whose callback lands in the static grantReward. That
 * callback can outlive the panel, so its pointer is looked up in a set of living panels before it
 * is used.
 */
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
#include "game/screens/screenKit.h"
#include "game/screens/shownJewels.h"

namespace {

// The reward text and the video icon: a warm white on the dark face.
constexpr engine::Color3B REWARD_COLOUR{255, 255, 230};

// Filled by the constructor and emptied by the destructor, so membership means the object still
// exists.
std::set<const adsPanel*>& livePanels() {
    static std::set<const adsPanel*> panels;
    return panels;
}

}  // namespace

adsPanel* adsPanel::createCustom() {
    return engine::createWith<adsPanel>([&](adsPanel* p) { return p->initPanel(); });
}

adsPanel::adsPanel() {
    livePanels().insert(this);
}

adsPanel::~adsPanel() {
    livePanels().erase(this);
}

bool adsPanel::isAlive(const adsPanel* panel) {
    // Compares the address without following it, so a pointer to a destroyed panel may be passed.
    return panel && livePanels().count(panel) > 0;
}

engine::Scale9Sprite* adsPanel::makeFace(engine::Label*& label) {
    // Cleared before the early returns, so a caller never keeps an old label after a failure.
    label = nullptr;
    auto* back = screenKit::roundBox();
    if (!back) return nullptr;
    back->setContentSize({160.f, 66.f});
    back->setColor({10, 10, 10});
    engine::Label* text = engine::Label::createWithSystemFont(
        "", SYSTEM_FONT_BOLD, GameManager::getInstance()->getFontSize(20));
    if (!text) return nullptr;
    text->setAnchorPoint({0.5f, 0.5f});
    text->setColor(REWARD_COLOUR);
    text->setPosition(108.f, 33.f);
    back->addChild(text, 10);
    label = text;
    return back;
}

void adsPanel::setRewardText(engine::Label* label, int amount) {
    if (!label) return;
    label->setString(screenKit::withNumber(screenKit::text("+%d Jewels"), amount));
    // The amount stays inside the panel, right of the icon.
    const float width = label->getContentSize().width;
    // A text 120 wide gets scale 96 / 120 = 0.8. Centred on x = 108, the widest result spans 60 to
    // 156 of the 160 wide face.
    label->setScale(width > 96.f ? 96.f / width : 1.f);
}

bool adsPanel::initPanel() {
    engine::Scale9Sprite* back = makeFace(rewardLabel);
    if (!back) return false;
    videoIcon = engine::Sprite::createWithSpriteFrameName("video_clip");
    if (videoIcon) {
        videoIcon->setScale(0.36f);
        videoIcon->setColor(REWARD_COLOUR);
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
    setRewardText(rewardLabel, count);
}

void adsPanel::refreshRewardCnt() {
    setBonusCnt(GameManager::getInstance()->getRewardAdsCnt());
}

void adsPanel::resetVisible(float) {
    // Drops the pending recheck first; otherwise a direct call would start a second chain of
    // timers beside the running one.
    stopActionByTag(RECHECK_TAG);
    const bool ready = serviceSeam::isVideoAvailable();
    setVisible(ready);
    if (ready) return;
    // Runs once. Each recheck that finds no video schedules the next, and the chain ends when one
    // is ready.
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
    // One round takes 5.8 seconds: 5 at rest, 0.7 fading down to opacity 30 and 0.1 back to full.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(5.f), engine::FadeTo::create(0.7f, 30),
                                 engine::FadeTo::create(0.1f, 255))));
    return true;
}

void adsPanel::stopAnimation() {
    animating = false;
    stopAllActions();
    // The blink may have been cut off halfway through a fade.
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
    gm->grantVideoReward();
    // The title may have been rebuilt or left while the video played: saved either way, and
    // shown on whatever screen is open now.
    refreshShownJewels();
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_JEWEL, false, 1.0f);
    // The reward above does not depend on the panel; only this refresh needs it alive.
    if (isAlive(startedBy)) startedBy->resetVisible();
}
