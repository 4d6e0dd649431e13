#pragma once

#include <functional>

#include "_common/Singleton.h"

// Play time in seconds, pausable (nested) and speedable (x1 / x10). Intervals are measured on
// a monotonic clock, so setting the wall clock back never makes play time run backwards; what
// callers read and store stays accumulated seconds. Main thread only.
class GameTimer : public Singleton<GameTimer> {
public:
    using Clock = std::function<double()>;

    // `clock` returns seconds on a clock that never goes back; tests pass their own.
    explicit GameTimer(Clock clock = {});

    // Seconds counted so far (brought up to date unless paused).
    double getCurTime();
    void pause();
    // Undoes one pause(); time counts again once every pause() is undone.
    void resume();
    // Ends every pause at once; the paused span is not counted.
    void resumeForce();
    double getDuration(double since) { return getCurTime() - since; }
    // Toggles the speed between 1 and 10.
    void changeSpeed();

    [[nodiscard]] int getPauseCount() const { return pauseCount_; }
    [[nodiscard]] int getSpeed() const { return speed_; }

private:
    Clock clock_;
    double total_ = 0.0;
    double last_ = 0.0;
    int pauseCount_ = 0;
    int speed_ = 1;
};
