/*
 * Counts one timed item down. Remaining time and ring time advance together, and a full ring
 * reports once to the panel, which then drops the timer.
 */
#include "game/play/model/spTimer.h"

#include <algorithm>

#include "game/play/model/spTimerPanel.h"
#include "game/progress/itemManager.h"

bool spTimer::init(int type) {
    itemKind = type;
    remaining = 0.0f;
    addMoreTimer();
    update(0.0f);
    return true;
}

void spTimer::addMoreTimer() {
    remaining += itemManager::getInstance()->getItemCoolTime(itemKind);
    ringElapsed = 0.0f;
    // Time left carries over: 3 s left plus a cool time of 10 s restarts the ring empty over 13 s.
    ringDuration = remaining;
}

void spTimer::update(float dt) {
    if (paused || finished) return;
    remaining -= dt;
    ringElapsed += dt;
    lastWholeSecond = static_cast<int>(remaining + 0.999f);
    if (dt > 0.0f && ringElapsed >= ringDuration) timerFinished();
}

void spTimer::timerFinished() {
    if (finished) return;
    finished = true;
    if (panel) panel->timerFinish(this);
}

float spTimer::ringPercent() const {
    if (ringDuration <= 0.0f) return 100.0f;
    return std::min(100.0f, ringElapsed / ringDuration * 100.0f);
}
