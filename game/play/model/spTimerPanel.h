#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"

class spTimer;

// The row of running timed items at the bottom left of the play field.
class spTimerPanel {
public:
    static spTimerPanel* _this;  // the live panel; item cells reach it through here

    spTimerPanel();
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
    bool paused = false;
};
