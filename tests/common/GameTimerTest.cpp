/*
 * Checks that GameTimer's reading grows by clock time multiplied by speed and stands still while
 * paused. Two tests inject a clock they move by hand, so the sums are exact; the last one uses the
 * real clock.
 */
#include <gtest/gtest.h>

#include "_common/GameTimer.h"

namespace {

struct FakeClock {
    double now = 1000.0;
};

TEST(GameTimer, CountsScaledElapsedTime) {
    FakeClock clock;
    // Captured by reference so that the timer sees later changes of now; the clock must outlive
    // the timer.
    GameTimer timer([&] { return clock.now; });
    EXPECT_EQ(timer.getCurTime(), 0.0);
    clock.now += 2.5;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 2.5);
    timer.changeSpeed();
    EXPECT_EQ(timer.getSpeed(), 10);
    clock.now += 1.0;
    // 2.5 plus 1.0 at speed 10 gives 12.5: time counted before the change is not rescaled.
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 12.5);
    timer.changeSpeed();
    clock.now += 1.0;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 13.5);
    EXPECT_DOUBLE_EQ(timer.getDuration(10.0), 3.5);
}

TEST(GameTimer, NestedPausesNeedAsManyResumes) {
    FakeClock clock;
    GameTimer timer([&] { return clock.now; });
    timer.resume();  // without a pause: nothing
    EXPECT_EQ(timer.getPauseCount(), 0);
    clock.now += 1.0;
    timer.pause();
    timer.pause();
    clock.now += 5.0;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 1.0);
    timer.resume();
    clock.now += 5.0;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 1.0);  // still paused once
    timer.resume();
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 1.0);  // paused span not counted
    clock.now += 2.0;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 3.0);

    timer.pause();
    timer.pause();
    timer.pause();
    clock.now += 4.0;
    // Clears all three pauses at once; the 4.0 spent paused stay out, so 3.0 becomes 4.0 below.
    timer.resumeForce();
    EXPECT_EQ(timer.getPauseCount(), 0);
    clock.now += 1.0;
    EXPECT_DOUBLE_EQ(timer.getCurTime(), 4.0);
}

TEST(GameTimer, RealClockNeverRunsBackwards) {
    GameTimer timer;
    double last = timer.getCurTime();
    for (int i = 0; i < 1000; ++i) {
        const double now = timer.getCurTime();
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_GE(GameTimer::getInstance()->getCurTime(), 0.0);
}

}  // namespace
