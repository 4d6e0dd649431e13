/*
 * Adds elapsed clock time, multiplied by speed_, to total_ whenever getCurTime runs unpaused;
 * last_ marks how far the clock has been counted.
 */
#include "_common/GameTimer.h"

#include "_common/TimeUtil.h"

GameTimer::GameTimer(Clock clock) : clock_(clock ? std::move(clock) : Clock(monotonicSeconds)) {
    last_ = clock_();
}

double GameTimer::getCurTime() {
    if (pauseCount_ != 0) return total_;
    const double now = clock_();
    total_ += (now - last_) * speed_;
    last_ = now;
    return total_;
}

void GameTimer::pause() {
    // Must come before the increment, since getCurTime adds nothing once pauseCount_ is non-zero.
    getCurTime();
    ++pauseCount_;
}

void GameTimer::resume() {
    if (pauseCount_ == 1) {
        resumeForce();
    } else if (pauseCount_ > 1) {
        --pauseCount_;
    }
}

void GameTimer::resumeForce() {
    if (pauseCount_ > 0) {
        pauseCount_ = 0;
        last_ = clock_();
    }
}

void GameTimer::changeSpeed() {
    speed_ = speed_ == 1 ? 10 : 1;
}
