/*
 * Queues short messages and shows each in a bubble that fades in, stays and fades out. showToast
 * only adds to the queue and makes sure the per-frame step is scheduled; update does the showing,
 * holding the next message back while showTimer runs. Once the queue is empty the step unschedules
 * itself, and the next showToast starts it again.
 */
#include "game/screens/toastMgr.h"

#include "_common/ui/LabelEx.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/screenLayers.h"

namespace {

constexpr const char* UPDATE_KEY = "toastMgr";
constexpr float FADE = 0.25f;

}  // namespace

toastMgr::~toastMgr() {
    // The scheduled step captures this, so it must not outlive the manager.
    if (scheduled) engine::Director::getInstance()->getScheduler()->unschedule(UPDATE_KEY, this);
}

void toastMgr::showToast(const std::string& text, float duration, const engine::Color3B& colour) {
    messageQueue.push_back({text, 25, colour, duration + 2.f * FADE});
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A director that was reset dropped the step: it is scheduled again.
    if (scheduled && scheduler->isScheduled(UPDATE_KEY, this)) return;
    // Clears any wait left from an earlier run, so the new message is not held back by it.
    showTimer = 0.f;
    scheduled = true;
    scheduler->schedule([this](float dt) { update(dt); }, this, 0.f, false, UPDATE_KEY);
}

void toastMgr::update(float dt) {
    if (messageQueue.empty()) {
        engine::Director::getInstance()->getScheduler()->unschedule(UPDATE_KEY, this);
        scheduled = false;
        return;
    }
    if (showTimer > 0.f) {
        showTimer -= dt;
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return;  // the message waits
    const ToastMessageData toast = messageQueue.front();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* label = engine::Label::createWithSystemFont(toast.text, SYSTEM_FONT_REGULAR,
                                                               static_cast<float>(toast.fontSize));
    auto* bubble =
        engine::ui::ImageView::create("popup_inbox2", engine::ui::ImageView::TextureResType::PLIST);
    // A message that cannot be built is dropped, or it would be tried again on every frame and
    // block those behind it.
    if (!label || !bubble) {
        messageQueue.pop_front();
        return;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(toast.colour);
    label->enableShadow({0, 0, 0, 255}, {2.f, -2.f}, 0);
    // Long text wraps 40 units short of each side, at 560 on a screen 640 wide. This comes before
    // the size is read, because the bubble is built around the wrapped text.
    if (label->getContentSize().width > visible.width - 80.f) label->setWidth(visible.width - 80.f);
    const engine::Size text = label->getContentSize();
    bubble->setAnchorPoint({0.5f, 0.f});
    bubble->setScale9Enabled(true);
    bubble->setCapInsets({8.f, 8.f, 8.f, 8.f});
    bubble->setContentSize({text.width + 20.f, text.height + 20.f});
    // Anchored at the middle of its lower edge, the bubble keeps 50 units above the ads: with ads
    // 100 high its foot is at 150.
    bubble->setPosition(visible.width * 0.5f, 50.f + serviceSeam::getAdsHeight());
    label->setPosition((text.width + 20.f) * 0.5f, (text.height + 20.f) * 0.5f);
    bubble->addChild(label);
    // Lets the label fade with the bubble, which alone runs the actions.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setOpacity(0);
    scene->addChild(bubble, screenLayers::TOAST);
    // The delay takes the two fades off again: a toast asked for 2 seconds is queued with 2.5 and
    // runs 0.25 + 2 + 0.25.
    bubble->runAction(engine::Sequence::create(
        engine::FadeIn::create(FADE), engine::DelayTime::create(toast.duration - 2.f * FADE),
        engine::FadeOut::create(FADE), engine::CallFunc::create([this] { showTimer = 0.f; }),
        engine::RemoveSelf::create()));
    showTimer = toast.duration;
    messageQueue.pop_front();
}
