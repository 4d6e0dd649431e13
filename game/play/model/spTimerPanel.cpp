/*
 * Keeps the row of running timed items and switches the matching run flags on and off.
 * addItemTimer starts a timer or extends the one of that type, and timerFinish takes one out of
 * the row. Two lists are involved: timers holds the running ones, while owned keeps the objects
 * alive until update clears out those no longer in timers.
 */
#include "game/play/model/spTimerPanel.h"

#include <algorithm>

#include "game/play/model/runFlags.h"
#include "game/play/model/spTimer.h"
#include "game/progress/spItemType.h"

spTimerPanel* spTimerPanel::_this = nullptr;

namespace {

bool* flagOf(runFlags* flags, int type) {
    if (!flags) return nullptr;
    switch (type) {
        case ITEM_MAGNET:
            return &flags->magnetOn;
        case ITEM_BOOSTER:
            return &flags->boosterOn;
        case ITEM_X2:
            return &flags->doubleOn;
        default:
            return nullptr;
    }
}

}  // namespace

spTimerPanel::spTimerPanel(runFlags* flags) : flags_(flags) {
    _this = this;
}

spTimerPanel::~spTimerPanel() {
    // A newer panel may have taken over _this, which must then stay set.
    if (_this == this) _this = nullptr;
}

spTimer* spTimerPanel::find(int type) const {
    for (spTimer* timer : timers)
        if (timer->itemKind == type) return timer;
    return nullptr;
}

void spTimerPanel::addItemTimer(int type) {
    // There is one running timer per type, so timerFinish can clear the flag without looking for
    // another that needs it.
    if (spTimer* running = find(type)) {
        running->addMoreTimer();
        reposition();
        return;
    }
    auto timer = std::make_unique<spTimer>(this);
    timer->init(type);
    if (paused) timer->pause();
    timers.push_back(timer.get());
    owned.push_back(std::move(timer));
    if (bool* flag = flagOf(flags_, type)) *flag = true;
    reposition();
}

void spTimerPanel::timerFinish(spTimer* timer) {
    const auto found = std::find(timers.begin(), timers.end(), timer);
    if (found == timers.end()) return;
    if (bool* flag = flagOf(flags_, timer->itemKind)) *flag = false;
    // The object stays in owned, as it may be in the middle of its own update.
    timers.erase(found);
    reposition();
}

void spTimerPanel::reposition() {
    for (size_t i = 0; i < timers.size(); ++i)
        timers[i]->position = {73.0f * static_cast<float>(i), 0.0f};
}

void spTimerPanel::pause() {
    paused = true;
    for (spTimer* timer : timers) timer->pause();
}

void spTimerPanel::resume() {
    paused = false;
    for (spTimer* timer : timers) timer->resume();
}

void spTimerPanel::update(float dt) {
    // A timer that finishes leaves `timers`; walk a copy.
    const std::vector<spTimer*> running = timers;
    for (spTimer* timer : running) timer->update(dt);
    // Finished timers are dropped once nothing walks them any more.
    std::erase_if(owned, [this](const std::unique_ptr<spTimer>& t) {
        return std::find(timers.begin(), timers.end(), t.get()) == timers.end();
    });
}
