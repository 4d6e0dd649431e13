#pragma once

#include "engine/math/Vec2.h"

class spTimerPanel;

// A running timed item: its picture with a ring that fills until the time is over.
class spTimer {
public:
    explicit spTimer(spTimerPanel* owner) : panel(owner) {}

    int itemKind = 0;
    float remaining = 0.0f;
    float ringDuration = 0.0f;  // the ring fills over this many seconds since its last restart
    float ringElapsed = 0.0f;
    int lastWholeSecond = -1;  // what the (hidden) countdown shows
    bool paused = false;
    bool finished = false;
    engine::Vec2 position;

    bool init(int type);
    void addMoreTimer();
    // One frame of counting; finishes the timer when its ring is full.
    void update(float dt);
    void timerFinished();
    void pause() { paused = true; }
    void resume() { paused = false; }
    [[nodiscard]] float ringPercent() const;

private:
    spTimerPanel* panel;  // not owned: the panel owns the timer
};
