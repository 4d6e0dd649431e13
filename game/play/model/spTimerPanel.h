#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"

class spTimer;
struct runFlags;

// The row of running timed items at the bottom left of the play field.
class spTimerPanel {
public:
    static spTimerPanel* _this;  // the live panel; item cells reach it through here

    // The timers of the magnet, the booster and x2 hold their `flags` (not owned; may be null).
    explicit spTimerPanel(runFlags* flags);
    spTimerPanel(const spTimerPanel&) = delete;
    spTimerPanel& operator=(const spTimerPanel&) = delete;
    ~spTimerPanel();

    engine::Vec2 position;
    std::vector<spTimer*> timers;  // in order of creation; owned through `owned`

    void addItemTimer(int type);
    void timerFinish(spTimer* timer);
    void reposition();
    void pause();
    void resume();
    void update(float dt);
    [[nodiscard]] spTimer* find(int type) const;

private:
    std::vector<std::unique_ptr<spTimer>> owned;
    runFlags* flags_;
    bool paused = false;
};
